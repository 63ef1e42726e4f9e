#pragma once

#include <json/value.h>

#include <iosfwd>
#include <string>

// What the files a player may edit by hand (the settings, the records) share: a document is read without
// letting an exception of the JSON library escape, is kept from holding what the library's writer would
// change, and is written in the settings' format, one member per line.
namespace kb::jsonfile
{
/// How reading a file ended.
enum class Reading
{
    Read,      ///< `document` holds the file's document
    Missing,   ///< there is no file, or it cannot be opened
    Empty,     ///< nothing but spaces and line breaks: nothing to lose
    Unreadable ///< not JSON, or nested too deep
};

/// Reads and parses the file at `path` (UTF-8) into `document`, as parse() does; `text`, when given, receives
/// what the file held.
Reading read(const std::string& path, Json::Value& document, std::string* text = nullptr);

/// Keeps a copy of the file at `path`, which the game is about to give up on, beside it as
/// "<name>.unreadable", or "<name>.unreadable-2", "-3"... when an earlier copy holds that name: no copy is
/// ever overwritten. The copy's path; empty when none could be made.
std::string keepAside(const std::string& path);

/// What a report says when `where` ("settings file '...'") could not be saved: that the disk is full, when
/// it is, and which file it was.
std::string saveProblem(bool diskFull, const std::string& where);

/// Parses `input` into `document`, keeping the comments with the values they belong to so that they are
/// written back. False on a syntax error and on a document nested too deep, which JsonCpp throws for.
bool parse(std::istream& input, Json::Value& document);

/// Leaves out, at any depth, every member whose name holds a NUL and every name or text that is not UTF-8:
/// JsonCpp's writers cut a name at its NUL and write what is not UTF-8 as other characters, so such a
/// member would come back as another one. Each is reported at level Error as "Invalid key 'a/b' in
/// <where>: ... is left out.", `where` naming the file ("settings file 'settings.cfg'").
void dropUnsavable(Json::Value& document, const std::string& where);

/// Cuts trailing spaces and tabs from every comment, at any depth: the styled writer would take such a
/// space for indentation and swallow the next member into the comment.
void tidyComments(Json::Value& document);

/// The document as JsonCpp's styled writer writes it: members in key order, three spaces a level.
std::string styledText(const Json::Value& document);
} // namespace kb::jsonfile
