// QimFactor lifetime, PNG decoding through libpng's simplified interface, and png-config.json.
#include "qim_factor.h"

#include "path_text.h"

#include <png.h>
#include <rapidjson/document.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>

#include <cstring>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <utility>

namespace {

using FilePtr = std::unique_ptr<FILE, int (*)(FILE*)>;

// Largest padded 4-byte plane accepted: every size the format stores is 32-bit, and the
// compressor's scratch buffer (105 % of its input) must stay within an int.
constexpr uint64_t kMaxPlaneBytes = uint64_t(INT32_MAX) / 105 * 100;

uint64_t paddedPlaneBytes(uint32_t width, uint32_t height) {
    return ((uint64_t(width) + 15) / 16 * 16) * ((uint64_t(height) + 3) / 4 * 4) * 4;
}

// Only regular files are read: a directory or a FIFO given a .png or settings name would
// otherwise report a nonsense size or block the run.
bool isRegularFile(const char* path) {
    struct stat info;
    return stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

// Every chunk length up to the image end must fit in what follows it: libpng allocates a text
// chunk's claimed length before reading it, so a 200-byte file could ask for 2 GiB. Likewise the
// pixels the head claims must be within what the image data can inflate to (deflate expands at
// most about 1032 times), or libpng would allocate the whole image for a file of a few bytes.
bool chunksFitFile(const std::vector<png_byte>& file) {
    constexpr std::size_t kSignatureSize = 8, kChunkOverhead = 12;  // length, type, CRC
    constexpr uint64_t kMostInflation = 1032;
    uint64_t imageBits = 0;
    uint64_t dataBytes = 0;
    for (std::size_t at = kSignatureSize; at <= file.size() && file.size() - at >= kChunkOverhead;) {
        const png_uint_32 length = png_get_uint_32(&file[at]);
        if (length > file.size() - at - kChunkOverhead) return false;
        const png_byte* type = &file[at + 4];
        if (std::memcmp(type, "IEND", 4) == 0) break;
        if (std::memcmp(type, "IHDR", 4) == 0 && length >= 10) {
            const png_byte* head = &file[at + 8];
            static constexpr uint8_t kChannels[] = {1, 0, 3, 1, 2, 0, 4};  // by colour type
            const uint8_t channels = head[9] < sizeof kChannels ? kChannels[head[9]] : 0;
            imageBits = uint64_t(png_get_uint_32(head)) * png_get_uint_32(head + 4) * channels * head[8];
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            dataBytes += length;
        }
        at += kChunkOverhead + length;
    }
    return imageBits / 8 <= (dataBytes + 1) * kMostInflation;
}

// Reads one settings table; members that are not integers are skipped.
void readTable(const rapidjson::Document& doc,
               const char* key,
               std::unordered_map<std::string, uint8_t>& table,
               bool onlyOneIsOn) {
    const auto member = doc.FindMember(key);
    if (member == doc.MemberEnd() || !member->value.IsObject()) return;
    for (const auto& entry : member->value.GetObject()) {
        int64_t value;
        if (entry.value.IsInt64())
            value = entry.value.GetInt64();
        else if (entry.value.IsUint64())
            value = int64_t(entry.value.GetUint64());
        else
            continue;
        // Kept on purpose, existing png-config.json files rely on both: only exactly 1 turns
        // compression on (2 is off), and a format or tiled value keeps its low 8 bits (257 is 1).
        const uint8_t stored = onlyOneIsOn ? uint8_t(value == 1) : uint8_t(value & 0xFF);
        // emplace keeps the first of two members with the same name.
        table.emplace(std::string(entry.name.GetString(), entry.name.GetStringLength()), stored);
    }
}

const uint8_t* lookup(const std::unordered_map<std::string, uint8_t>& table, const std::string& name) {
    auto it = table.find(name);
    if (it == table.end()) it = table.find("global");
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

QimFactor::QimFactor() { reset(); }

void QimFactor::reset() {
    width_ = 0;
    height_ = 0;
    pixelCount_ = 0;
    bytesPerPixel_ = 4;
    format = QimFormat::Automatic;
    compress = false;
    tiled = false;
    colorCount_ = 0;
    pixels_.reset();
}

void QimFactor::loadConfig(const char* path) {
    if (!isRegularFile(path)) return;
    FilePtr file(std::fopen(path, "rb"), &std::fclose);
    if (!file) return;
    if (std::fseek(file.get(), 0, SEEK_END) != 0) return;
    const long size = std::ftell(file.get());
    if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return;
    std::vector<char> text;
    try {
        text.resize(std::size_t(size));
    } catch (const std::bad_alloc&) {
        return;
    }
    if (size > 0 && std::fread(text.data(), 1, text.size(), file.get()) != text.size()) return;
    file.reset();

    rapidjson::MemoryStream memory(text.data(), text.size());
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(memory);  // skips a BOM
    rapidjson::Document doc;
    doc.ParseStream(input);
    if (!doc.HasParseError() && doc.IsObject()) {
        readTable(doc, "compress", compressTable_, true);
        readTable(doc, "format", formatTable_, false);
        readTable(doc, "tiled", tiledTable_, false);
    }
    configLoaded_ = true;
}

void QimFactor::applyConfig(const std::string& fileName) {
    if (const uint8_t* value = lookup(compressTable_, fileName)) compress = *value != 0;
    if (const uint8_t* value = lookup(formatTable_, fileName)) format = *value;
    if (const uint8_t* value = lookup(tiledTable_, fileName)) tiled = *value != 0;
}

bool QimFactor::decodeFromFile(std::string path) {
    if (!isRegularFile(path.c_str())) return false;
    // The whole file is read first, so that its chunk lengths can be checked before libpng
    // allocates for them; the decoder then reads from memory.
    std::vector<png_byte> content;
    {
        FilePtr file(std::fopen(path.c_str(), "rb"), &std::fclose);
        png_byte block[65536];
        std::size_t got;
        try {
            while (file && (got = std::fread(block, 1, sizeof block, file.get())) > 0)
                content.insert(content.end(), block, block + got);
        } catch (const std::bad_alloc&) {
            return false;
        }
        if (!file || std::ferror(file.get())) return false;
    }
    if (content.size() < 4 || png_sig_cmp(content.data(), 0, 4) != 0 || !chunksFitFile(content)) return false;

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, content.data(), content.size())) return false;
    image.format = PNG_FORMAT_BGRA;

    if (image.width == 0 || image.height == 0 || paddedPlaneBytes(image.width, image.height) > kMaxPlaneBytes) {
        png_image_free(&image);
        return false;
    }
    // Left uninitialised (the decoder writes every byte); nothrow keeps a failed allocation
    // an undecodable file, as it has always been.
    const std::size_t bytes = std::size_t(image.width) * image.height * 4;
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[bytes]);
    if (!buffer) {
        png_image_free(&image);
        return false;
    }
    // A failure here means the image data is damaged: the buffer is incomplete, so the
    // file is not decodable (libpng has released the image already).
    if (!png_image_finish_read(&image, nullptr, buffer.get(), 0, nullptr)) return false;

    pixels_ = std::move(buffer);
    width_ = image.width;
    height_ = image.height;
    pixelCount_ = uint64_t(width_) * height_;
    colorCount_ = 0;
    if (configLoaded_) applyConfig(std::string(fileNameOf(path)));
    return true;
}
