#include <kobal/System/JsonFile.hpp>

#include <kobal/System/Log.hpp>

#include <json/reader.h>
#include <json/writer.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <istream>
#include <sstream>
#include <utility>

namespace kb::jsonfile
{
namespace
{
// The length of the UTF-8 sequence that starts with `lead`; 0 for a byte that starts none.
std::size_t sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    return lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
}

// Strict UTF-8: no stray or missing continuation byte, no overlong form, no surrogate, nothing past
// U+10FFFF. JsonCpp's writer reads anything else as other characters than the file held.
bool isUtf8(const std::string& text)
{
    static const unsigned smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    for (std::size_t i = 0; i < text.size();)
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = sequenceLength(lead);
        if (length == 0 || text.size() - i < length)
            return false;
        unsigned codePoint = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t k = 1; k < length; ++k)
        {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }
        if (codePoint < smallest[length] || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// A key as a report shows it: a NUL as \u0000, and in a key that is not UTF-8 every byte past ASCII as \xNN.
std::string shownKey(const std::string& key)
{
    const bool utf8 = isUtf8(key);
    std::string shown;
    for (const char c : key)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0)
            shown += "\\u0000";
        else if (byte >= 0x80 && !utf8)
        {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        }
        else
            shown += c;
    }
    return shown;
}

void reportLeftOut(const std::string& keyPath, const char* what, const std::string& where)
{
    Log::stream << "Invalid key '" << shownKey(keyPath) << "' in " << where << ": " << what
                << " is left out.";
    Log::flush(Log::Error);
}

// Why a member cannot be saved as it is, or null.
const char* unsavable(const std::string& name, const Json::Value& member)
{
    if (name.find('\0') != std::string::npos)
        return "a name with a NUL character";
    if (!isUtf8(name) || (member.isString() && !isUtf8(member.asString())))
        return "a name or text that is not UTF-8";
    return nullptr;
}

void dropFrom(Json::Value& value, const std::string& path, const std::string& where);

void dropUnsavableMembers(Json::Value& object, const std::string& path, const std::string& where)
{
    for (const std::string& name : object.getMemberNames())
    {
        Json::Value& member = object[name];
        if (const char* what = unsavable(name, member))
        {
            reportLeftOut(path + name, what, where);
            // The String overload of removeMember cuts the name at a NUL too: it would remove "fullscreen".
            object.removeMember(name.data(), name.data() + name.size(), nullptr);
        }
        else
            dropFrom(member, path + name + "/", where);
    }
}

void dropUnsavableElements(Json::Value& array, const std::string& path, const std::string& where)
{
    // From the back, so that removing an element moves none that is still to be visited.
    for (Json::ArrayIndex i = array.size(); i-- > 0;)
    {
        const std::string keyPath = path + std::to_string(i);
        if (!array[i].isString() || isUtf8(array[i].asString()))
        {
            dropFrom(array[i], keyPath + "/", where);
            continue;
        }
        reportLeftOut(keyPath, "a text that is not UTF-8", where);
        Json::Value removed;
        array.removeIndex(i, &removed);
    }
}

// Saved, "fullscreen\u0000" would come back as a second "fullscreen", and a website with a stray byte as
// another website.
void dropFrom(Json::Value& value, const std::string& path, const std::string& where)
{
    if (value.isObject())
        dropUnsavableMembers(value, path, where);
    else if (value.isArray())
        dropUnsavableElements(value, path, where);
}
} // namespace

bool parse(std::istream& input, Json::Value& document)
{
    // JsonCpp reports most syntax errors by returning false but throws past its nesting limit.
    Json::CharReaderBuilder builder;
    builder["collectComments"] = true;
    std::string errors;
    try
    {
        return Json::parseFromStream(builder, input, &document, &errors);
    }
    catch (const Json::Exception&)
    {
        return false;
    }
}

Reading read(const std::string& path, Json::Value& document, std::string* held)
{
    std::string text;
    {
        // Through a path, so that a name outside the ANSI code page opens on Windows too.
        std::ifstream file(std::filesystem::u8path(path), std::ios::binary);
        if (!file)
            return Reading::Missing;
        std::ostringstream whole;
        whole << file.rdbuf();
        text = whole.str();
    } // closed before the caller writes the file again: Windows cannot replace a file that is open
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        return Reading::Empty;
    std::istringstream input(text);
    const bool parsed = parse(input, document);
    if (held)
        *held = std::move(text);
    return parsed ? Reading::Read : Reading::Unreadable;
}

std::string keepAside(const std::string& path)
{
    namespace fs = std::filesystem;
    for (int number = 1; number < 1000; ++number)
    {
        const std::string copy = path + ".unreadable" + (number == 1 ? "" : "-" + std::to_string(number));
        std::error_code error;
        if (fs::exists(fs::u8path(copy), error) || error)
            continue;
        // none: fails rather than overwrite a copy that appeared meanwhile
        if (fs::copy_file(fs::u8path(path), fs::u8path(copy), fs::copy_options::none, error))
            return copy;
        if (error != std::errc::file_exists)
            break;
    }
    return "";
}

std::string saveProblem(bool diskFull, const std::string& where)
{
    if (diskFull)
        return "The disk is full: " + where + " could not be saved.";
    return "Unable to open " + where + " for writing!";
}

void dropUnsavable(Json::Value& document, const std::string& where)
{
    dropFrom(document, "", where);
}

void tidyComments(Json::Value& document)
{
    for (const Json::CommentPlacement placement :
         {Json::commentBefore, Json::commentAfterOnSameLine, Json::commentAfter})
    {
        if (!document.hasComment(placement))
            continue;
        std::string comment = document.getComment(placement);
        const std::size_t end = comment.find_last_not_of(" \t");
        if (end != std::string::npos && end + 1 < comment.size())
            document.setComment(comment.substr(0, end + 1), placement);
    }
    if (document.isObject() || document.isArray())
    {
        for (Json::Value& member : document)
            tidyComments(member);
    }
}

std::string styledText(const Json::Value& document)
{
    Json::StyledWriter writer;
    return writer.write(document);
}
} // namespace kb::jsonfile
