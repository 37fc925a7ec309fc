// XMLParser: an in-place tokenizer that reports start tags, attributes, text and end tags.
#pragma once

#include <cstddef>
#include <string>

// Works on a writable text buffer: it writes NUL bytes over "<", ">", the white space after
// names and the closing quotes of values, so that every name and value it reports is a
// NUL-terminated pointer into the buffer. It only writes ahead of what it has reported, so
// these stay valid and unchanged as long as the buffer does (for parser(path), until it
// returns). It does not check
// well-formedness and does not decode entities; comments, declarations and processing
// instructions (tags starting with "!" or "?") are skipped up to their first ">".
class XMLParser {
public:
    // Most attributes read from one tag; the rest of the tag is ignored.
    static constexpr size_t kMaxAttributes = 127;

    virtual ~XMLParser() = default;

    // Reads the whole file and tokenizes it. False when the file cannot be opened, is empty
    // or cannot be read; true otherwise, whatever the content.
    bool parser(const std::string& path);
    // Tokenizes `text` in place up to its first NUL byte or `length` characters. Always true.
    bool parser(char* text, size_t length);

protected:
    // Tokenizes the whole text parser(path) read (NUL-terminated after `length` bytes) with
    // parser(text, length). A reader that looks at a file's text before tokenizing it overrides
    // this; texts handed to parser(text, length) do not pass here.
    virtual bool onReadFile(char* text, size_t length) { return parser(text, length); }

    virtual void onStartElement(const char* name) = 0;
    virtual void onAddAttribute(const char* name, const char* value) = 0;
    // `text` is NUL-terminated after `length` characters; leading white space is already skipped.
    virtual void onContent(const char* text, size_t length) = 0;
    virtual void onEndElement(const char* name) = 0;

private:
    void parseTag(char* tag);
};
