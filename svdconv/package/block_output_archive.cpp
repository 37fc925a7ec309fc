// Handing gathered bytes on to cereal's binary archive.
#include "package/block_output_archive.h"

// Hands the whole block to the archive as one raw run, and returns 0 so the caller starts filling
// the block again from its start.
size_t BlockOutputArchive::handOn(cereal::BinaryOutputArchive& archive, const char* block, size_t used) {
    if (used > 0) {
        archive(cereal::binary_data(block, used));
    }
    return 0;
}

size_t BlockOutputArchive::handOnLarge(
    cereal::BinaryOutputArchive& archive, char* block, size_t used, const void* data, size_t size) {
    // The gathered bytes go first to keep stored order.
    handOn(archive, block, used);
    if (size > kBlockSize) {
        archive(cereal::binary_data(data, size));
        return 0;
    }
    // Since the block is now empty, data of at most kBlockSize bytes always fits.
    std::memcpy(block, data, size);
    return size;
}
