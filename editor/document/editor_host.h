#pragma once
// What the map document needs from the world around it: messages and
// questions for the author and the choice of a file. The window provides one, and the tests one
// that answers from a script.

#include <optional>
#include <string>

namespace editor {

class EditorHost {
public:
    virtual ~EditorHost() = default;

    // The plain message box with an OK button; message is UTF-8.
    virtual void ShowMessage(const std::string& message) = 0;

    // A question answered "Da" (true) or "Ne"; question is UTF-8.
    virtual bool Ask(const std::string& question) = 0;

    // A map file to load or to save into, exactly as chosen (a native path);
    // nothing when the author cancels.
    virtual std::optional<std::string> ChooseFileToOpen() = 0;
    virtual std::optional<std::string> ChooseFileToSave() = 0;
};

} // namespace editor
