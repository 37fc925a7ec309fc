// The resview driver: one file or several, directories walked, where each picture goes, and how
// failures end up in the exit status while the other inputs still render.
#include "resview_driver.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "path_text.h"
#include "picture_scaling.h"
#include "png_output.h"
#include "resource_renderer.h"
#include "resview_options.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsageLine =
    "Usage: resview INPUT... [-o OUTPUT] [--size N | --width W --height H] [--background COLOUR]\n";

constexpr const char* kHelp =
    "Draws compiled resources and vector documents into RGBA PNG pictures, as a device draws them.\n"
    "  INPUT                 a file, or a directory whose files of these kinds are drawn\n"
    "                        (sub-folders too):\n"
    "                        .svd, .asvd  packages, read as a device reads them\n"
    "                        .svg, .xml   SVG documents, vector drawables and animated vectors,\n"
    "                                     compiled in memory as svdconv writes them\n"
    "                        .qim         images, decoded into their exact pixels\n"
    "  -o OUTPUT             one file input: the PNG to write (default: the input's path with the\n"
    "                        extension .png), or an existing directory to write it into;\n"
    "                        several inputs or a directory: the directory (created if missing) that\n"
    "                        receives NAME.png for each, keeping a directory input's sub-folders.\n"
    "                        Without -o, each picture is written beside its input.\n"
    "  --size N              the larger side N pixels, keeping the aspect ratio\n"
    "  --width W --height H  exactly W x H pixels\n"
    "                        (default: the document's own size; a .qim image keeps its pixel size)\n"
    "  --background COLOUR   lays the picture over COLOUR: a name, #rgb, #rgba, #rrggbb, #rrggbbaa or\n"
    "                        rgb(r, g, b) (default: transparent)\n"
    "  -h, --help            prints this text\n"
    "Exit status: 0 when every picture was written, 1 when an input failed (the others are still\n"
    "drawn), 2 on a usage error.\n";

std::string pngPathOf(const fs::path& path) {
    std::string png;
    withExtension(path.string(), ".png", png);
    return png;
}

class ResviewRun {
public:
    ResviewRun(const ResviewOptions& options, std::ostream& errors) : options_(options), errors_(errors) {}

    int run() {
        std::error_code error;
        const std::vector<std::string>& inputs = options_.inputs;
        if (inputs.size() == 1 && !fs::is_directory(inputs.front(), error)) {
            renderFile(inputs.front(), singleTarget(inputs.front()), false);
            return status_;
        }
        if (!options_.output.empty()) {
            fs::create_directories(options_.output, error);
            if (error || !fs::is_directory(options_.output, error)) {
                report(options_.output, "cannot create the directory: " + reasonOf(error, std::errc::not_a_directory));
                return status_;
            }
        }
        for (const std::string& input : inputs) {
            if (fs::is_directory(input, error)) {
                renderDirectory(input);
            } else {
                const fs::path beside = input;
                renderFile(
                    input, pngPathOf(options_.output.empty() ? beside : options_.output / beside.filename()), false);
            }
        }
        return status_;
    }

private:
    // The picture of the only input: -o names it, or an existing directory receives it.
    std::string singleTarget(const std::string& input) const {
        const std::string& output = options_.output;
        if (output.empty()) {
            return pngPathOf(input);
        }
        std::error_code error;
        if (fs::is_directory(output, error)) {
            return pngPathOf(fs::path(output) / fs::path(input).filename());
        }
        return output;
    }

    // Every file of a known kind below `directory`, in name order so that runs are repeatable.
    void renderDirectory(const fs::path& directory) {
        std::vector<fs::path> files;
        std::error_code error;
        for (fs::recursive_directory_iterator entry(directory, error), end; !error && entry != end;
             entry.increment(error)) {
            if (entry->is_regular_file(error) && isRenderableExtension(extensionOf(entry->path().native()))) {
                files.push_back(entry->path());
            }
        }
        if (error) {
            report(directory.string(), "cannot list the directory: " + error.message());
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            const fs::path target =
                options_.output.empty() ? file : options_.output / file.lexically_relative(directory);
            renderFile(file.string(), pngPathOf(target), true);
        }
    }

    void renderFile(const std::string& input, const std::string& target, bool listed) {
        std::error_code error;
        if (!fs::exists(input, error)) {
            report(input, "no such file or directory");
            return;
        }
        if (fs::equivalent(input, target, error)) {
            report(input, "the picture would overwrite the input; name another output with -o");
            return;
        }
        RenderResult result = renderer_.render(input, options_.size, listed);
        if (result.status == RenderResult::PassedOver) {
            return;
        }
        if (result.status == RenderResult::Failed) {
            report(input, result.reason);
            return;
        }
        if (options_.background) {
            layOverBackground(result.picture, *options_.background);
        }
        const fs::path folder = fs::path(target).parent_path();
        if (!folder.empty() && !fs::is_directory(folder, error)) {
            fs::create_directories(folder, error);
            if (error) {
                report(target, "cannot create the directory: " + error.message());
                return;
            }
        }
        if (const std::optional<std::string> failure = writePng(target, result.picture)) {
            report(target, *failure);
        }
    }

    static std::string reasonOf(const std::error_code& error, std::errc otherwise) {
        return error ? error.message() : std::make_error_code(otherwise).message();
    }

    void report(const std::string& file, const std::string& reason) {
        errors_ << "resview: " << file << ": " << reason << '\n';
        status_ = kResviewFailed;
    }

    const ResviewOptions& options_;
    std::ostream& errors_;
    ResourceRenderer renderer_;
    int status_ = kResviewSuccess;
};

}  // namespace

int runResview(int argc, const char* const argv[], std::ostream& out, std::ostream& errors) {
    const ParsedArguments parsed = parseResviewArguments(argc, argv);
    if (!parsed.error.empty()) {
        errors << "resview: " << parsed.error << '\n' << kUsageLine << "Try 'resview --help' for more.\n";
        return kResviewUsageError;
    }
    if (parsed.options.help) {
        out << kUsageLine << kHelp;
        return kResviewSuccess;
    }
    return ResviewRun(parsed.options, errors).run();
}
