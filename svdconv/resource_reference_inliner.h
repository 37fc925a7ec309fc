// ResourceReferenceInliner: reads the files a vector document names by reference
// ("@drawable/...", "@animator/...", "@anim/...", "@interpolator/...") into the document, and the
// curves of the framework interpolators it names ("@android:interpolator/...").
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

class SVGElement;
class XMLParser;
struct ReferenceCarrier;

// Follows the reader through a document: the reader reports each start tag, created element,
// attribute and end tag. At the end tag of an element that carries a reference due there, the
// referenced file's root element is given to the reader wrapped in an "aapt:attr" named after
// the attribute, just before that end tag, so that the document reads exactly as if the
// content stood there inline; a framework interpolator is given the same way, as a
// "pathInterpolator" holding its curve. A reference that cannot be followed (a framework
// interpolator among them whose curve is not known) leaves the attribute without effect and
// prints one warning line on standard error.
class ResourceReferenceInliner {
public:
    // The longest chain of references followed from a document.
    static constexpr size_t kMaxDepth = 8;

    // Starts a document read from `path`. Only vector documents carry references; text in
    // memory (an empty path) lies in no resource folder, and only framework curves are given
    // there.
    void beginDocument(const std::string& path, bool vector);

    void onStartElement(const char* name);
    // The element built for the latest start tag.
    void onCreateElement(const SVGElement& element);
    void onAddAttribute(const char* name, const char* value);
    // Before `reader` closes its innermost element.
    void onEndElement(XMLParser& reader);

    // How many references of the document could not be followed (each printed its line).
    size_t getUnfollowedCount() const { return unfollowed_; }

private:
    struct Frame {
        const ReferenceCarrier* carrier = nullptr;  // null: the element carries no reference we follow
        bool created = false;
        std::string reference;
        size_t animationsAtStart = 0;
    };

    void locateDocument();
    bool isDue(const Frame& frame) const;
    void attach(const Frame& frame, XMLParser& reader);
    // Gives the reader `content` as if it stood inline, in an "aapt:attr" named `attribute`.
    static void readInline(const char* attribute, const std::string& content, XMLParser& reader);
    void warn(const Frame& frame, const std::string& why);

    bool active_ = false;
    bool followsFiles_ = false;
    std::filesystem::path res_;
    std::vector<Frame> frames_;  // one per open element, innermost last
    // The document, then every referenced file being read (canonical; the document only once
    // located), and how each is named in warnings.
    std::vector<std::filesystem::path> open_;
    std::vector<std::string> names_;
    size_t vectors_ = 0;     // "vector" elements built so far
    size_t animations_ = 0;  // "set" and "objectAnimator" elements built so far
    size_t unfollowed_ = 0;
};
