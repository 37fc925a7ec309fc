// Path functions of resmerge: normalisation of command-line paths, default output paths, the
// directory list of batch mode and the check that keeps extraction inside its output folder.
#pragma once

#include <string>
#include <vector>

constexpr size_t kPathBufferSize = 512;  // command-line slots hold at most 511 characters

// Normalises one slot: backslashes to slashes, trailing slashes off, cygwin drive paths
// rewritten, doubled slashes collapsed. Leaves out untouched for a null or empty buffer.
void processPath(const char* buffer, std::string& out);
void replacePathSplit(char* path);
void trimPaseInEnd(char* path);
void replaceCygwinPath(char* path);
// Copies source into the zero-filled 512-byte destination, skipping the second slash of a pair.
void peekValidPath(const char* source, char* destination);
// Cuts the string at its last slash or backslash.
void trimPath(char* path);
// Default directory of "-x" and patch file of "-patch": beside the input, or in the current
// directory when the input has no separator.
void generateExtraOutPath(const char* input, std::string& out);
void generatePatchOutPath(const char* input, std::string& out);
void trimEnd(char* text);
void splitWithRegex(const std::string& text, std::vector<std::string>& parts, char separator);
void trimDotPath(std::string& path);
// Immediate subdirectories of path in byte order of their names; false when it cannot be listed.
bool peekDirectory(const std::string& path, std::vector<std::string>& directories);

// True for a relative path that stays inside the folder it is joined to: not empty, not
// absolute, no drive prefix, no ".." component, no backslash, no NUL byte.
bool isContainedPath(const std::string& path);
