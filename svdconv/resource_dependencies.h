// The resource files a vector document reads through its references ("@drawable/NAME",
// "@animator/NAME", ...), and the Makefile-style dependency file that tells a build tool about them.
#pragma once

#include <string>
#include <vector>

// Every file that a reference in the document at `path`, or in a file it leads to, names and that
// exists in the document's resource folder, found as the converter finds them (findResourceFile),
// each once. The text is scanned for quoted "@TYPE/NAME" values, so the list may hold a file the
// conversion ends up not reading (an inline part wins over a reference): a build then re-runs for
// nothing, but never misses a change.
std::vector<std::string> referencedResourceFiles(const std::string& path);

// Writes "TARGET: DEPENDENCY..." into `depfile`, names escaped as Make and Ninja read them. False
// when it cannot be written.
bool writeDependencyFile(const std::string& depfile,
                         const std::string& target,
                         const std::vector<std::string>& dependencies);
