// Path and text helpers shared by the programs.
#include "path_text.h"

#include <cstring>

namespace {

// Position of the last '/', or npos. The C library's backward search takes the long names of
// the last component in wide steps.
std::size_t lastSlash(std::string_view path)
{
    const void* slash = memrchr(path.data(), '/', path.size());
    return slash ? std::size_t(static_cast<const char*>(slash) - path.data()) : std::string_view::npos;
}

}  // namespace

std::string_view fileNameOf(std::string_view path)
{
    const std::size_t slash = lastSlash(path);
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view extensionOf(std::string_view path)
{
    const std::string_view name = fileNameOf(path);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || name == "..")
        return {};
    return name.substr(dot);
}

const std::string& withExtension(std::string_view path, std::string_view extension, std::string& into)
{
    into.assign(path.substr(0, path.size() - extensionOf(path).size()));
    return into.append(extension);
}

std::string_view directoryOf(std::string_view path)
{
    const std::size_t slash = lastSlash(path);
    if (slash == std::string_view::npos)
        return ".";
    return path.substr(0, slash == 0 ? 1 : slash);
}
