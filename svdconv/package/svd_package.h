// SVDPackage: the compiled form of a vector document, written to and read from ".svd" and
// ".asvd" files as the bare serialisation of its two record lists (little-endian, no header).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "package/asvd_element.h"
#include "package/svd_element.h"

class SVDPackage {
public:
    std::vector<SVDElement> elements;     // the drawing, in pre-order
    std::vector<ASVDElement> animations;  // the animation sets, in pre-order

    // No header, magic or version: devices read the two counts from the first byte, so a
    // package without records is the 8 zero bytes of two empty lists.
    template <class Archive>
    void serialize(Archive& ar) {
        ar(elements, animations);
    }

    // Writes the package to `path` through a file beside it that takes the name `path` only
    // once complete. Throws cereal::Exception ("Failed to write ...") when the file cannot be
    // written; `path` is then left as it was.
    void serializeToFile(const std::string& path);
    // The bytes serializeToFile would write.
    std::vector<uint8_t> serializeToBytes();
    // Replaces both lists by what `size` bytes at `data` hold, read as from a file.
    void serializeFromBytes(const uint8_t* data, size_t size);
    // Replaces both lists by the content of the file at `path`. Throws cereal::Exception when
    // the file cannot be read or is damaged; the lists may then be partly filled.
    void serializeFromFile(const std::string& path);

    void clear() {
        elements.clear();
        animations.clear();
    }
};
