// The tokenizer: one pass over the buffer, alternating between content and tag text.
#include "xml/xml_parser.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Character classes of the scanning loops, so that each character costs one table lookup
// (vector drawables spend much of their text on long attribute names and indentation).
enum CharClass : uint8_t {
    kEnd = 1,     // the terminating NUL
    kSpace = 2,   // space, tab, line feed, vertical tab, form feed, carriage return
    kSlash = 4,   // "/"
    kEquals = 8,  // "="
    kQuote = 16,  // '"' or "'"
};

constexpr std::array<uint8_t, 256> makeCharClasses() {
    std::array<uint8_t, 256> classes{};
    classes['\0'] = kEnd;
    for (unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) {
        classes[c] = kSpace;
    }
    classes['/'] = kSlash;
    classes['='] = kEquals;
    classes['"'] = kQuote;
    classes['\''] = kQuote;
    return classes;
}
constexpr std::array<uint8_t, 256> kCharClasses = makeCharClasses();

bool isIn(char c, uint8_t classes) { return (kCharClasses[static_cast<unsigned char>(c)] & classes) != 0; }

// The first character at or after `p` in one of `classes`; the terminating NUL stops every scan.
char* skipUntil(char* p, uint8_t classes) {
    const uint8_t stop = classes | kEnd;
    while (!isIn(*p, stop)) {
        ++p;
    }
    return p;
}

// The first character at or after `p` that is no white space (the NUL is none).
char* skipSpace(char* p) {
    while (isIn(*p, kSpace)) {
        ++p;
    }
    return p;
}

// Closes the descriptor it holds when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Reads the whole file into `buffer`, NUL-terminated, and sets `length` to its size; false when
// it cannot be opened or read, or is empty. The size of a regular file sizes the buffer, and a
// read that returns less than was asked of a regular file has met its end, so a small file costs
// one read; anything else grows the buffer as it is read until a read returns nothing. The
// buffer never shrinks: growing a vector zero-fills the new part, which a buffer reused for file
// after file then pays for once rather than for every file larger than the one before.
bool readWholeFile(const std::string& path, std::vector<char>& buffer, size_t& length) {
    FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        return false;
    }
    struct stat status;
    const bool regular = fstat(file.get(), &status) == 0 && S_ISREG(status.st_mode);
    // `capacity` plays the part of the buffer's size; the vector itself may be larger.
    size_t capacity = regular ? static_cast<size_t>(status.st_size) + 1 : 65536;
    size_t used = 0;
    for (;;) {
        if (used == capacity) {
            capacity *= 2;
        }
        if (buffer.size() < capacity) {
            buffer.resize(capacity);
        }
        const ssize_t got = read(file.get(), buffer.data() + used, capacity - used);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        used += static_cast<size_t>(got);
        if (got == 0 || (regular && used < capacity)) {
            break;
        }
    }
    if (used == 0) {
        return false;
    }
    buffer[used] = '\0';  // the loop ends with used below capacity
    length = used;
    return true;
}

}  // namespace

bool XMLParser::parser(const std::string& path) {
    // A run reads file after file: the storage of the last one is reused, since allocating and
    // freeing a block of this size costs the allocator a tidy-up of its small blocks each time.
    // It is taken out while in use, so that a file read from within a callback gets its own.
    static thread_local std::vector<char> spare;
    std::vector<char> buffer = std::move(spare);
    size_t length = 0;
    const bool parsed = readWholeFile(path, buffer, length) && onReadFile(buffer.data(), length);
    spare = std::move(buffer);
    return parsed;
}

bool XMLParser::parser(char* text, size_t length) {
    // An empty text may come without storage (a null pointer), which memchr must not be given.
    char* end = length == 0 ? text : static_cast<char*>(memchr(text, '\0', length));
    if (!end) {
        end = text + length;
    }
    char* mark = text;
    while (mark < end) {
        char* open = static_cast<char*>(memchr(mark, '<', static_cast<size_t>(end - mark)));
        if (!open) {
            break;  // trailing text is not reported
        }
        *open = '\0';
        char* content = skipSpace(mark);
        if (content < open) {
            onContent(content, static_cast<size_t>(open - content));
        }
        char* tag = open + 1;
        char* close = static_cast<char*>(memchr(tag, '>', static_cast<size_t>(end - tag)));
        if (!close) {
            break;  // an unclosed tag at the end is not reported
        }
        *close = '\0';
        parseTag(tag);
        mark = close + 1;
    }
    return true;
}

void XMLParser::parseTag(char* tag) {
    char* name = skipSpace(tag);
    const bool endTag = *name == '/';
    if (endTag) {
        ++name;
    }
    if (*name == '\0' || *name == '!' || *name == '?') {
        return;
    }
    char* p = skipUntil(name, kSpace | kSlash);
    // A "/" right after the name closes the element just as a "/" after white space does.
    bool selfClosing = *p == '/';
    if (*p != '\0') {
        *p++ = '\0';
    }
    if (endTag) {
        onEndElement(name);
        return;
    }

    const char* names[kMaxAttributes];
    const char* values[kMaxAttributes];
    size_t count = 0;
    while (!selfClosing && count < kMaxAttributes) {
        p = skipSpace(p);
        if (*p == '\0') {
            break;
        }
        if (*p == '/') {
            selfClosing = true;
            break;
        }
        char* attributeName = p;
        p = skipUntil(p, kEquals | kSpace);
        if (*p != '\0') {
            *p++ = '\0';
        }
        p = skipUntil(p, kQuote);  // a few characters away: no library search needed
        if (*p == '\0') {
            break;  // no quote follows: the attribute is dropped
        }
        const char quote = *p++;
        char* value = p;
        // Values such as path data can be long: let the library search for the closing quote.
        p = strchr(p, quote);
        if (p) {
            *p++ = '\0';
        } else {
            p = value + strlen(value);
        }
        names[count] = attributeName;
        values[count] = value;
        ++count;
    }

    onStartElement(name);
    for (size_t i = 0; i < count; ++i) {
        onAddAttribute(names[i], values[i]);
    }
    if (selfClosing) {
        onEndElement(name);
    }
}
