#pragma once
// What the map document needs from the world around it: messages and
// questions for the author, the choice of a file and where maps are read. The window provides one, and the tests one
// that answers from a script.

#include "runtime/file_system.h"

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

    // Where the maps the document loads are read. The system's by default.
    virtual const runtime::FileSystem& MapFiles() const { return runtime::SystemFiles(); }
};

} // namespace editor
