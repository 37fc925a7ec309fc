// ResourceRenderer: one input file drawn into a picture by its kind: packages read back as a
// device reads them, vector documents compiled in memory exactly as svdconv writes them, .qim
// images decoded into their pixels.
#pragma once

#include <string>
#include <string_view>

#include "animation_frames.h"
#include "package/svd_package.h"
#include "picture_size.h"
#include "rgba_picture.h"
#include "svd_compiler.h"
#include "svg_parser.h"

struct RenderResult {
    enum Status {
        Rendered,
        PassedOver,  // an ".xml" found in a directory that is no vector drawable
        Failed,
    };
    Status status = Rendered;
    RgbaPicture picture;              // empty for a movie of an animated vector: its frames went to the sink
    std::string reason;               // why it failed
    std::optional<std::string> note;  // a remark on what was drawn, for standard error
};

// What to draw of a file: its size, and for an animated vector which moments. Other kinds of
// input are drawn once whatever `animation` asks.
struct RenderRequest {
    SizeRequest size;
    AnimationRequest animation;
    const FrameSink* movie = nullptr;  // receives the frames of a movie
    // The file was found in a directory, where an ".xml" that is no vector drawable is another
    // kind of resource.
    bool listed = false;
};

// Whether resview draws files with this extension (dot included).
bool isRenderableExtension(std::string_view extension);

class ResourceRenderer {
public:
    // Draws the file at `path` as `request` asks.
    RenderResult render(const std::string& path, const RenderRequest& request);

private:
    // The package of an ".svg" or ".xml" as svdconv would write it, read back from its bytes.
    RenderResult renderCompiled(const SVDCompileResult& compiled, bool vector, const RenderRequest& request);
    // Builds the document (`vector`: a vector drawable) of `package` and draws it.
    RenderResult renderPackage(SVDPackage& package, bool vector, const RenderRequest& request);
    RenderResult renderQim(const std::string& path, const SizeRequest& request);

    SVDCompiler compiler_;
    SVGParser parser_;
    SVDPackage compiled_;  // emptied after every input
};
