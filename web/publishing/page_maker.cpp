/*
 * Builds the web player as one HTML page that carries its style, scripts, WebAssembly, map and
 * keywords inside itself. MakePage checks the title, finds the folder with the player's files,
 * prepares each part and lets Filled put the parts in place of the page's markers. SavePage does
 * this with the installation's folder and writes the result through an atomic file, which it opens
 * only once the whole page exists in memory.
 */
#include "web/publishing/page_maker.h"

#include "runtime/atomic_file.h"
#include "runtime/errors.h"
#include "runtime/installation.h"
#include "runtime/markup_text.h"
#include "runtime/utf8.h"
#include "runtime/whole_file.h"
#include "runtime/write_all.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>

namespace web::publishing {

namespace {

constexpr std::string_view MarkerStart = "<!--quorrin:";
constexpr std::string_view MarkerEnd = "-->";
// What the player is made of, as the web build leaves it in its folder.
constexpr std::array PlayerFiles = {"page.html", "page.css", "page.js", "quorrin-web.wasm", "quorrin-web.js"};

std::string Base64(std::string_view bytes)
{
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toBase64().toStdString();
}

bool IsUtf8(std::string_view text)
{
    // The loop has no step of its own: DecodeUtf8 moves position past each character it decodes.
    // Empty text counts as valid.
    for (std::size_t position = 0; position < text.size();)
        if (!runtime::DecodeUtf8(text, position))
            return false;
    return true;
}

// A JSON string that can stand inside a script element: no "</" can end it early.
std::string JsonString(std::string_view text)
{
    std::string quoted = "\"";
    for (char c : text) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, pass the
        // test for control characters and be escaped wrongly.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || c == '<' || c == '>' || c == '&') {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// Names the page's browser storage: the same map under the same title shares it.
std::string PageId(const PageSources& sources)
{
    // A 64-bit FNV-1a hash, whose multiplication wraps by design. Changing the hash, the order of
    // the inputs or the separator gives a republished page a new id, and with it other storage.
    std::uint64_t hash = 14695981039346656037ull;
    auto add = [&](std::string_view bytes) {
        for (char c : bytes)
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    };
    add(sources.Map);
    // The NUL keeps map and title apart, so "ab" with "c" does not hash the same bytes as "a" with
    // "bc". The length is explicit because a view made from the literal alone would be empty.
    add(std::string_view("\0", 1));
    add(sources.Title);
    char id[17];
    std::snprintf(id, sizeof id, "%016llx", static_cast<unsigned long long>(hash));
    return id;
}

std::string FoundPlayer(const std::vector<std::string>& playerFolders)
{
    std::string looked;
    for (const std::string& folder : playerFolders) {
        std::error_code error;
        // Only the last of the player's files is looked for; another one missing shows up when
        // MakePage reads it. The error code makes an inaccessible folder count as not found
        // instead of throwing.
        if (std::filesystem::is_regular_file(std::filesystem::path(folder) / PlayerFiles.back(), error))
            return folder;
        looked += (looked.empty() ? "" : ", ") + folder;
    }
    if (looked.empty())
        looked = "nowhere: this program is neither installed nor in a build folder";
    throw runtime::InOutError("the web player is not installed (looked in " + looked
                              + "); build it in the source tree with ./quorrin web (which installs emscripten), and "
                                "for installed programs configure, build and install again");
}

// Each marker of the page replaced by its part, in one pass, so no part is searched for markers.
std::string Filled(std::string_view page, const std::map<std::string, std::string, std::less<>>& parts)
{
    std::string filled;
    for (std::size_t at = 0; at < page.size();) {
        const std::size_t start = page.find(MarkerStart, at);
        const std::size_t nameStart = start + MarkerStart.size();
        // If no marker starts, nameStart is meaningless and is not used. A marker that starts but
        // does not end is copied as plain text with the rest of the page.
        const std::size_t end = start == std::string_view::npos ? start : page.find(MarkerEnd, nameStart);
        if (end == std::string_view::npos) {
            filled += page.substr(at);
            break;
        }
        filled += page.substr(at, start - at);
        const auto part = parts.find(page.substr(nameStart, end - nameStart));
        if (part == parts.end())
            throw runtime::InOutError("the web player's page holds an unknown part \""
                                      + std::string(page.substr(start, end + MarkerEnd.size() - start)) + "\"");
        filled += part->second;
        at = end + MarkerEnd.size();
    }
    return filled;
}

} // namespace

std::vector<std::string> PlayerFolders()
{
    const std::optional<runtime::Installation> installation = runtime::OwnInstallation();
    // An empty list makes FoundPlayer say that it looked nowhere.
    return installation ? std::vector{installation->WebPlayer} : std::vector<std::string>{};
}

std::string MakePage(const PageSources& sources, const std::vector<std::string>& playerFolders)
{
    if (!IsUtf8(sources.Title))
        throw runtime::Error("the title is not UTF-8 text");
    const std::string folder = FoundPlayer(playerFolders);
    auto part = [&](const char* name) { return runtime::ReadWholeFile(folder + "/" + name); };
    // Only the title needs JsonString: the id is hex digits, and Base64 text holds no quote,
    // backslash or "<".
    const std::string game = "{\"title\":" + JsonString(sources.Title) + ",\"id\":\"" + PageId(sources)
        + "\",\"map\":\"" + Base64(sources.Map) + "\",\"controls\":\"" + Base64(sources.Controls) + "\"}";
    return Filled(part("page.html"), {
        {"title", runtime::MarkupText(sources.Title)},
        {"style", part("page.css")},
        {"game", game},
        {"wasm", Base64(part("quorrin-web.wasm"))},
        {"player", part("quorrin-web.js")},
        {"script", part("page.js")},
    });
}

void SavePage(const std::string& pageFile, const PageSources& sources)
{
    const std::string page = MakePage(sources, PlayerFolders());
    runtime::AtomicFile file(pageFile);
    runtime::WriteWhole(file, pageFile, page);
    // An exception while writing skips this call, so an incomplete page is not committed.
    file.Commit();
}

} // namespace web::publishing
