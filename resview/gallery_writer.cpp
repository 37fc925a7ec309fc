// Gallery: each shown file drawn or copied into pictures/NNNN.EXT (numbered, so that no name
// from outside ever becomes a path or a URL), its card filled in, then the page written whole.
#include "gallery_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "atomic_output.h"
#include "gallery_page.h"
#include "gallery_sources.h"
#include "movie_recorder.h"
#include "path_text.h"
#include "picture_scaling.h"
#include "png_output.h"
#include "progress_line.h"
#include "resource_renderer.h"
#include "resview_driver.h"
#include "resview_options.h"

namespace fs = std::filesystem;

namespace {

constexpr const char kPictureFolder[] = "pictures";

// Source extension and the extension of what it compiles into.
struct CompiledForm {
    const char* source;
    const char* compiled;
};
constexpr CompiledForm kCompiledForms[] = {{".svg", ".svd"}, {".xml", ".asvd"}, {".png", ".qim"}};

std::string kindOf(std::string_view name, bool animated) {
    const std::string_view extension = extensionOf(name);
    if (endsWith(name, ".9.png")) return "nine-patch PNG image";
    if (extension == ".png") return "PNG image";
    if (extension == ".qim") return ".qim image";
    if (extension == ".svg") return "SVG document";
    if (extension == ".svd") return ".svd package";
    if (extension == ".xml") return animated ? "animated vector" : "vector drawable";
    return animated ? ".asvd package, animated" : ".asvd package";
}

// The width and height a PNG's header states; nothing when the bytes are no PNG.
bool readPngSize(const std::vector<uint8_t>& bytes, int& width, int& height) {
    static const uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    if (bytes.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin())) {
        return false;
    }
    const auto bigEndian = [&](size_t at) {
        return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
    };
    const uint32_t w = bigEndian(16), h = bigEndian(20);
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return false;
    width = int(w);
    height = int(h);
    return true;
}

std::optional<std::string> writeBytes(const std::string& target, const void* data, size_t size) {
    AtomicOutput out;
    if (out.open(target) && out.write(data, size) == size && out.commit()) {
        return std::nullopt;
    }
    return std::string("cannot write the file: ") + std::strerror(errno);
}

class GalleryRun {
public:
    GalleryRun(const ResviewOptions& options, std::ostream& errors)
        : options_(options), errors_(errors), progress_("resview", STDERR_FILENO, errors) {}

    int run() {
        const std::string& input = options_.inputs.front();
        std::string error;
        // A gallery written inside the folder it shows is not shown again by the next run.
        if (!input_.open(input, options_.gallery, error)) {
            return fail(input, error);
        }
        std::error_code status;
        const fs::path folder = fs::path(options_.gallery) / kPictureFolder;
        fs::create_directories(folder, status);
        if (status) {
            return fail(folder.string(), "cannot create the directory: " + status.message());
        }
        for (const GallerySource& source : input_.sources()) {
            sizes_[source.name] = source.bytes;
        }
        const std::vector<GallerySource>& sources = input_.sources();
        progress_.setTotal(sources.size());
        std::vector<GalleryCard> cards;
        for (size_t i = 0; i < sources.size(); ++i) {
            progress_.show(i, sources[i].name);
            std::optional<GalleryCard> card = drawCard(sources[i], cards.size() + 1);
            if (card) {
                cards.push_back(std::move(*card));
            }
        }
        progress_.clear();
        const std::string page = galleryPage(input, cards);
        const std::string index = (fs::path(options_.gallery) / "index.html").string();
        if (std::optional<std::string> failure = writeBytes(index, page.data(), page.size())) {
            return fail(index, *failure);
        }
        return status_;
    }

private:
    int fail(const std::string& file, const std::string& reason) {
        errors_ << "resview: " << file << ": " << reason << '\n';
        status_ = kResviewFailed;
        return status_;
    }

    // The name errors are reported under: a union's entry after the union's path.
    std::string reportName(const GallerySource& source) const {
        return input_.isUnion() ? options_.inputs.front() + ": " + source.name : input_.pathOf(source);
    }

    // The card of one file; nothing for an ".xml" that is no drawable (a layout, an animator).
    std::optional<GalleryCard> drawCard(const GallerySource& source, size_t number) {
        GalleryCard card;
        card.name = source.name;
        card.bytes = source.bytes;
        findCounterpart(card);
        std::string picture = std::to_string(number);
        picture.insert(0, picture.size() < 4 ? 4 - picture.size() : 0, '0');
        picture.insert(0, std::string(kPictureFolder) + "/");

        std::string error;
        std::vector<uint8_t> bytes;
        std::optional<std::string> failure;
        // A directory's documents are drawn from their files (below); PNG images and a union's
        // entries are read here.
        const bool png = extensionOf(source.name) == ".png";
        if ((png || input_.isUnion()) && !input_.read(source, bytes, error)) {
            failure = error;
        } else if (png) {
            card.kind = kindOf(source.name, false);
            picture += ".png";
            failure = readPngSize(bytes, card.width, card.height)
                          ? writeBytes(target(picture), bytes.data(), bytes.size())
                          : std::optional<std::string>("not a PNG image");
        } else {
            bool passedOver = false;
            failure = drawPicture(source, bytes, card, picture, passedOver);
            if (passedOver) {
                return std::nullopt;
            }
        }
        if (failure) {
            fail(reportName(source), *failure);
            card.failed = true;
            card.warnings.push_back("not drawn: " + *failure);
            if (input_.isUnion() && extensionOf(source.name) == ".xml") {
                card.warnings.push_back("a document inside a union file follows no reference to other files");
            }
            if (card.kind.empty()) card.kind = kindOf(source.name, false);
        } else {
            card.picture = picture;
        }
        return card;
    }

    // Draws a vector or .qim image into `picture` (its extension appended: .webp for an
    // animation, else .png) and fills the card in; the reason when that fails.
    std::optional<std::string> drawPicture(const GallerySource& source,
                                           const std::vector<uint8_t>& bytes,
                                           GalleryCard& card,
                                           std::string& picture,
                                           bool& passedOver) {
        MovieRecorder recorder(options_.background, options_.animation.fps);
        const RenderRequest request{options_.size, options_.animation, &recorder.sink(), true};
        // A directory's documents are read from their files, so that their references are followed.
        RenderResult result = input_.isUnion() ? renderer_.render(source.name, bytes, request)
                                               : renderer_.render(input_.pathOf(source), request);
        if (result.status == RenderResult::PassedOver) {
            passedOver = true;
            return std::nullopt;
        }
        if (result.status == RenderResult::Failed) {
            return result.reason;
        }
        if (!result.losses.empty()) {
            card.warnings.push_back("lost in conversion: " + result.losses);
        }
        if (result.note) {
            card.warnings.push_back(*result.note);
        }
        const bool animated = result.picture.rgba.empty();
        card.kind = kindOf(source.name, animated);
        if (animated) {
            card.width = recorder.frameSize().width;
            card.height = recorder.frameSize().height;
            picture += ".webp";
            if (!recorder.error().empty()) {
                return recorder.error();
            }
            return recorder.write(target(picture));
        }
        if (options_.background) {
            layOverBackground(result.picture, *options_.background);
        }
        card.width = int(result.picture.width);
        card.height = int(result.picture.height);
        picture += ".png";
        return writePng(target(picture), result.picture);
    }

    // The same resource in its other form, when the directory or union holds it.
    void findCounterpart(GalleryCard& card) const {
        const std::string_view extension = extensionOf(card.name);
        if (endsWith(card.name, ".9.png")) return;  // nine-patch images are never converted
        for (const CompiledForm& form : kCompiledForms) {
            const bool isSource = extension == form.source;
            if (!isSource && extension != form.compiled) continue;
            std::string other;
            withExtension(card.name, isSource ? form.compiled : form.source, other);
            if (const auto found = sizes_.find(other); found != sizes_.end()) {
                card.counterpart = std::string(fileNameOf(other));
                card.counterpartBytes = found->second;
                card.counterpartIsSource = !isSource;
                return;
            }
        }
    }

    std::string target(const std::string& picture) const { return (fs::path(options_.gallery) / picture).string(); }

    const ResviewOptions& options_;
    std::ostream& errors_;
    ProgressLine progress_;
    GalleryInput input_;
    ResourceRenderer renderer_;
    std::map<std::string, uint64_t> sizes_;  // every shown file by name, to pair sources and packages
    int status_ = kResviewSuccess;
};

}  // namespace

int writeGallery(const ResviewOptions& options, std::ostream& errors) { return GalleryRun(options, errors).run(); }
