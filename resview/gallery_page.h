// The gallery's index.html: one card per picture (name, kind, pixel size, byte sizes, warnings),
// sortable by name and size by a small inline script; it needs nothing from the network.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct GalleryCard {
    std::string name;     // the file's path in the directory or union file
    std::string kind;     // "SVG document", ".qim image", ...
    std::string picture;  // the picture's path relative to the page; empty when it could not be drawn
    int width = 0;        // the picture's pixel size
    int height = 0;
    uint64_t bytes = 0;  // the file's own size
    // The same resource in its other form: the compiled package or image of a source file, or the
    // source of a compiled one ("badge.svd" beside "badge.svg").
    std::string counterpart;
    std::optional<uint64_t> counterpartBytes;
    bool counterpartIsSource = false;
    std::vector<std::string> warnings;  // conversion losses, notes, or why it could not be drawn
    bool failed = false;
};

// `text` with &, <, >, " and ' written as character references: safe as element text and
// inside a quoted attribute value.
std::string htmlEscaped(std::string_view text);

// The whole page: `title` names what is shown (a directory or a union file).
std::string galleryPage(std::string_view title, const std::vector<GalleryCard>& cards);
