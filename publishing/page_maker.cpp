#include "publishing/page_maker.h"

#include "runtime/atomic_file.h"
#include "runtime/errors.h"
#include "runtime/installation.h"
#include "runtime/markup_text.h"
#include "runtime/utf8.h"
#include "runtime/whole_file.h"
#include "runtime/write_all.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <system_error>
#include <vector>

namespace publishing {

namespace {

constexpr std::string_view MarkerStart = "<!--quorrin:";
constexpr std::string_view MarkerEnd = "-->";
// What the player is made of, as the web build leaves it in its folder.
constexpr std::array PlayerFiles = {"page.html", "page.css", "page.js", "quorrin-web.wasm", "quorrin-web.js"};
// What is read and encoded at a time: a multiple of three bytes, so that the
// pieces' base64 joins into the base64 of the whole.
constexpr std::size_t Base64PieceBytes = 3 << 16;

// The page as it is written.
class Page {
public:
    Page(runtime::BlockOutput& out, const std::string& name) : out_(out), name_(name) {}
    void Write(std::string_view bytes) { runtime::WriteWhole(out_, name_, bytes); }

private:
    runtime::BlockOutput& out_;
    const std::string& name_;
};

constexpr std::uint64_t FnvOffset = 14695981039346656037ull;
constexpr std::uint64_t FnvPrime = 1099511628211ull;
constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The FNV-1a hash of bytes, going on from hash.
std::uint64_t Hashed(std::uint64_t hash, std::string_view bytes)
{
    for (char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * FnvPrime;
    return hash;
}

// Writes the base64 of bytes at out, 4 characters for every 3 bytes (padded
// when they are not a multiple of three, so only a last piece may be such), and
// returns their FNV-1a hash going on from hash. One pass does both: the hash's
// chain of multiplications leaves room beside it for the encoding, which then
// costs next to nothing.
std::uint64_t EncodeBase64(std::string_view bytes, char* out, std::uint64_t hash)
{
    const auto byte = [&](std::size_t at) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])); };
    std::size_t at = 0;
    for (; at + 3 <= bytes.size(); at += 3, out += 4) {
        const std::uint32_t group = byte(at) << 16 | byte(at + 1) << 8 | byte(at + 2);
        hash = (hash ^ byte(at)) * FnvPrime;
        hash = (hash ^ byte(at + 1)) * FnvPrime;
        hash = (hash ^ byte(at + 2)) * FnvPrime;
        out[0] = Alphabet[group >> 18];
        out[1] = Alphabet[group >> 12 & 63];
        out[2] = Alphabet[group >> 6 & 63];
        out[3] = Alphabet[group & 63];
    }
    if (at == bytes.size())
        return hash;
    const std::string_view rest = bytes.substr(at);
    const std::uint32_t group = byte(at) << 16 | (rest.size() > 1 ? byte(at + 1) << 8 : 0);
    out[0] = Alphabet[group >> 18];
    out[1] = Alphabet[group >> 12 & 63];
    out[2] = rest.size() > 1 ? Alphabet[group >> 6 & 63] : '=';
    out[3] = '=';
    return Hashed(hash, rest);
}

// Writes what input holds as base64, a piece at a time; returns its FNV-1a hash.
std::uint64_t WriteBase64(runtime::BlockInput& input, Page& page)
{
    std::vector<char> piece(Base64PieceBytes);
    std::vector<char> encoded(Base64PieceBytes / 3 * 4);
    std::uint64_t hash = FnvOffset;
    for (std::size_t moved = piece.size(); moved == piece.size();) {
        moved = input.BlockRead(piece.data(), piece.size());
        hash = EncodeBase64(std::string_view(piece.data(), moved), encoded.data(), hash);
        page.Write(std::string_view(encoded.data(), (moved + 2) / 3 * 4));
    }
    return hash;
}

bool IsUtf8(std::string_view text)
{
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

// The game's data; its id, which names the page's browser storage (the same map
// under the same title shares it), comes last, once the map it is made of has been read.
void WriteGame(Page& page, const PageSources& sources)
{
    page.Write("{\"title\":" + JsonString(sources.Title) + ",\"map\":\"");
    std::uint64_t id = WriteBase64(sources.Map, page);
    id = Hashed(Hashed(id, std::string_view("\0", 1)), sources.Title);
    runtime::MemoryInput controls(sources.Controls);
    page.Write("\",\"controls\":\"");
    WriteBase64(controls, page);
    char idText[17];
    std::snprintf(idText, sizeof idText, "%016llx", static_cast<unsigned long long>(id));
    page.Write("\",\"id\":\"" + std::string(idText) + "\"}");
}

std::string FoundPlayer(const std::vector<std::string>& playerFolders)
{
    std::string looked;
    for (const std::string& folder : playerFolders) {
        std::error_code error;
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

using Parts = std::map<std::string, std::function<void()>, std::less<>>;

// The player's page with each marker replaced by its part, in one pass, so no part is searched for markers.
void WriteFilled(Page& page, std::string_view html, const Parts& parts)
{
    for (std::size_t at = 0; at < html.size();) {
        const std::size_t start = html.find(MarkerStart, at);
        const std::size_t nameStart = start + MarkerStart.size();
        const std::size_t end = start == std::string_view::npos ? start : html.find(MarkerEnd, nameStart);
        if (end == std::string_view::npos) {
            page.Write(html.substr(at));
            break;
        }
        page.Write(html.substr(at, start - at));
        const auto part = parts.find(html.substr(nameStart, end - nameStart));
        if (part == parts.end())
            throw runtime::InOutError("the web player's page holds an unknown part \""
                                      + std::string(html.substr(start, end + MarkerEnd.size() - start)) + "\"");
        part->second();
        at = end + MarkerEnd.size();
    }
}

} // namespace

std::vector<std::string> PlayerFolders()
{
    const std::optional<runtime::Installation> installation = runtime::OwnInstallation();
    return installation ? std::vector{installation->WebPlayer} : std::vector<std::string>{};
}

void WritePage(runtime::BlockOutput& out, const std::string& pageName, const PageSources& sources,
               const std::vector<std::string>& playerFolders)
{
    if (!IsUtf8(sources.Title))
        throw runtime::Error("the title is not UTF-8 text");
    const std::string folder = FoundPlayer(playerFolders);
    const auto file = [&](const char* name) { return folder + "/" + name; };
    Page page(out, pageName);
    const auto copy = [&](const char* name) { return [&page, name = file(name)] { page.Write(runtime::ReadWholeFile(name)); }; };
    WriteFilled(page, runtime::ReadWholeFile(file("page.html")), {
        {"title", [&] { page.Write(runtime::MarkupText(sources.Title)); }},
        {"style", copy("page.css")},
        {"game", [&] { WriteGame(page, sources); }},
        {"wasm", [&] {
            runtime::FileInput wasm(file("quorrin-web.wasm"));
            WriteBase64(wasm, page);
            wasm.Close();
        }},
        {"player", copy("quorrin-web.js")},
        {"script", copy("page.js")},
    });
}

void SavePage(const std::string& pageFile, const PageSources& sources)
{
    runtime::AtomicFile file(pageFile);
    WritePage(file, pageFile, sources, PlayerFolders());
    file.Commit();
}

} // namespace publishing
