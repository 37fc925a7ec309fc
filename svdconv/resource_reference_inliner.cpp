// Which elements carry references, when a reference is due, the lookup, the checks that keep a
// chain of references finite, and the text read in place of a reference or a framework curve.
#include "resource_reference_inliner.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

#include "framework_curves.h"
#include "resource_reference.h"
#include "svg/svg_element.h"
#include "xml/xml_parser.h"

namespace fs = std::filesystem;

// An element that may name its content in another file, through one attribute.
struct ReferenceCarrier {
    enum class Condition {
        Always,
        NoVectorYet,        // no "vector" built so far in the document
        NoAnimationInside,  // no "set" or "objectAnimator" built inside the element
    };

    const char* element;
    const char* attribute;
    Condition condition;
    const char* root;         // the root the referenced file must have
    const char* wrappedRoot;  // another root taken, attached inside a "set" without attributes
    bool frameworkCurves;     // "@android:..." values name framework interpolators
};

namespace {

constexpr ReferenceCarrier kCarriers[] = {
    {"animated-vector", "android:drawable", ReferenceCarrier::Condition::NoVectorYet, "vector", nullptr, false},
    {"target", "android:animation", ReferenceCarrier::Condition::NoAnimationInside, "set", "objectAnimator", false},
    {"objectAnimator", "android:interpolator", ReferenceCarrier::Condition::Always, "pathInterpolator", nullptr, true},
};

// Finds where the first top-level element of a text starts and ends, tokenizing a copy of it
// exactly as the document reader will.
class RootElementScanner : public XMLParser {
public:
    explicit RootElementScanner(const std::string& text) : text_(text), copy_(text.begin(), text.end()) {
        copy_.push_back('\0');
        parser(copy_.data(), text.size());
    }

    // Empty when the text holds no element, or its first element does not end.
    const std::string& name() const { return name_; }
    bool complete() const { return depth_ == 0 && !name_.empty(); }
    std::string element() const { return text_.substr(begin_, end_ - begin_); }

protected:
    void onStartElement(const char* name) override {
        if (done_) {
            return;
        }
        if (name_.empty()) {
            name_ = name;
            // Only white space lies between the "<" and the name.
            begin_ = offset(name);
            while (begin_ > 0 && text_[begin_] != '<') {
                --begin_;
            }
        }
        ++depth_;
    }
    void onAddAttribute(const char*, const char*) override {}
    void onContent(const char*, size_t) override {}
    void onEndElement(const char* name) override {
        if (done_ || name_.empty() || --depth_ > 0) {
            return;
        }
        done_ = true;
        // A tag ends at the first ">" after its "<", so at the first one after its name.
        end_ = text_.find('>', offset(name)) + 1;
    }

private:
    size_t offset(const char* name) const { return static_cast<size_t>(name - copy_.data()); }

    const std::string& text_;
    std::vector<char> copy_;  // tokenized in place
    std::string name_;
    size_t begin_ = 0;
    size_t end_ = 0;
    int depth_ = 0;
    bool done_ = false;
};

bool readText(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad() && in.is_open();
}

}  // namespace

void ResourceReferenceInliner::beginDocument(const std::string& path, bool vector) {
    frames_.clear();
    open_.clear();
    vectors_ = 0;
    animations_ = 0;
    unfollowed_ = 0;
    active_ = vector;
    followsFiles_ = vector && !path.empty();
    // The document's name goes over the last document's, keeping its storage.
    names_.resize(1);
    names_.front() = path.empty() ? "text in memory" : path;
}

void ResourceReferenceInliner::locateDocument() {
    // The document lies in <res>/<type>[-qualifiers]/. Worked out only when a document names
    // another file: making a path canonical asks the file system about each of its components.
    std::error_code error;
    const fs::path absolute = fs::absolute(names_.front(), error);
    res_ = absolute.parent_path().parent_path();
    const fs::path canonical = fs::canonical(absolute, error);
    open_.push_back(error ? absolute : canonical);
}

// SVG documents carry no reference and need no bookkeeping: every hook returns at once.
void ResourceReferenceInliner::onStartElement(const char* name) {
    if (!active_) {
        return;
    }
    Frame& frame = frames_.emplace_back();
    for (const ReferenceCarrier& carrier : kCarriers) {
        // The carriers' names start with different letters: most names are told apart there.
        if (name[0] == carrier.element[0] && strcmp(name, carrier.element) == 0) {
            frame.carrier = &carrier;
        }
    }
    frame.animationsAtStart = animations_;
}

void ResourceReferenceInliner::onCreateElement(const SVGElement& element) {
    if (!active_) {
        return;
    }
    const SVGElement::Type type = element.getType();
    if (type == SVGElement::Type::Vector) {
        ++vectors_;
    } else if (type == SVGElement::Type::Set || type == SVGElement::Type::ObjectAnimator) {
        ++animations_;
    }
    if (!frames_.empty()) {
        frames_.back().created = true;
    }
}

void ResourceReferenceInliner::onAddAttribute(const char* name, const char* value) {
    if (active_ && !frames_.empty() && frames_.back().carrier && strcmp(name, frames_.back().carrier->attribute) == 0) {
        frames_.back().reference = value;
    }
}

void ResourceReferenceInliner::onEndElement(XMLParser& reader) {
    if (!active_ || frames_.empty()) {
        return;  // no reference followed, or an end tag without a start
    }
    // Reading the referenced file starts and ends elements of its own: take the frame out first.
    const Frame frame = std::move(frames_.back());
    frames_.pop_back();
    if (isDue(frame)) {
        attach(frame, reader);
    }
}

bool ResourceReferenceInliner::isDue(const Frame& frame) const {
    if (!frame.carrier || !frame.created || frame.reference.empty()) {
        return false;
    }
    switch (frame.carrier->condition) {
    case ReferenceCarrier::Condition::NoVectorYet:
        return vectors_ == 0;
    case ReferenceCarrier::Condition::NoAnimationInside:
        return animations_ == frame.animationsAtStart;
    case ReferenceCarrier::Condition::Always:
        break;
    }
    return true;
}

void ResourceReferenceInliner::attach(const Frame& frame, XMLParser& reader) {
    const ResourceReference reference = ResourceReference::parse(frame.reference);
    if (reference.kind == ResourceReference::Kind::Framework && frame.carrier->frameworkCurves) {
        const std::string curve = frameworkCurve(reference.type, reference.name);
        if (curve.empty()) {
            warn(frame, "not a framework interpolator whose curve is known");
            return;
        }
        readInline(frame.carrier->attribute, "<pathInterpolator android:pathData=\"" + curve + "\"/>", reader);
        return;
    }
    // Other framework values ("@android:drawable/...") name nothing a package can hold, like theme
    // values; text in memory lies in no resource folder.
    if (reference.kind == ResourceReference::Kind::Plain || reference.kind == ResourceReference::Kind::Framework ||
        !followsFiles_) {
        return;
    }
    if (reference.kind == ResourceReference::Kind::Malformed) {
        warn(frame, "not a drawable, animator, anim or interpolator file of the resource folder");
        return;
    }
    if (open_.empty()) {
        locateDocument();
    }
    if (open_.size() > kMaxDepth) {
        warn(frame, "references nested deeper than " + std::to_string(kMaxDepth));
        return;
    }
    bool outside = false;
    const fs::path file = findResourceFile(res_, reference, outside);
    if (file.empty()) {
        warn(frame, (outside ? "leads outside " : "not found in ") + res_.string());
        return;
    }
    if (std::find(open_.begin(), open_.end(), file) != open_.end()) {
        warn(frame, "comes back to " + file.string() + ", which is already being read");
        return;
    }
    std::string text;
    if (!readText(file, text)) {
        warn(frame, file.string() + " cannot be read");
        return;
    }
    const RootElementScanner root(text);
    const ReferenceCarrier& carrier = *frame.carrier;
    const bool wrapped = carrier.wrappedRoot && root.name() == carrier.wrappedRoot;
    if (root.name() != carrier.root && !wrapped) {
        std::string expected = std::string("\"") + carrier.root + "\"";
        if (carrier.wrappedRoot) {
            expected += std::string(" or \"") + carrier.wrappedRoot + "\"";
        }
        warn(frame, "the root element of " + file.string() + " is not " + expected);
        return;
    }
    if (!root.complete()) {
        warn(frame, "the root element of " + file.string() + " does not end");
        return;
    }

    open_.push_back(file);
    names_.push_back(file.string());
    readInline(carrier.attribute, wrapped ? "<set>" + root.element() + "</set>" : root.element(), reader);
    open_.pop_back();
    names_.pop_back();
}

void ResourceReferenceInliner::readInline(const char* attribute, const std::string& content, XMLParser& reader) {
    // The text a writer would have put before the end tag to hold the content inline.
    const std::string text = std::string("<aapt:attr name=\"") + attribute + "\">" + content + "</aapt:attr>";
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    reader.parser(buffer.data(), text.size());
}

void ResourceReferenceInliner::warn(const Frame& frame, const std::string& why) {
    ++unfollowed_;
    std::cerr << "svdconv: " << names_.back() << ": " << frame.carrier->attribute << "=\"" << frame.reference
              << "\": " << why << '\n';
}
