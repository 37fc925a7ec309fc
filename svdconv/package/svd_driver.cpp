// The svdconv driver: argument table, single-file and directory modes, extension dispatch,
// output naming, and how failures end up in the exit status.
#include "package/svd_driver.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "package/cereal_config.h"
#include "package/svd_package.h"
#include "package/svg_parser.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kDefaultInput = "./input.svg";

constexpr const char* kUsage =
    "Usage: svdconv [input [output]]\n"
    "Compiles \".svg\" documents into \".svd\" packages, and vector drawables and animated\n"
    "vectors (\".xml\") into \".asvd\" packages.\n"
    "  input   a file, or a directory whose files are each converted (default ./input.svg)\n"
    "  output  where the package goes; its extension is replaced. For a directory input, an\n"
    "          existing output directory receives one package per input file.\n"
    "Without output, each package is written beside its input.\n";

// What one input file turned into.
enum class Outcome {
    Skipped,    // an extension that is not converted
    Written,
    Failed,     // reported; the run goes on
};

// Thrown when a package cannot be written: it ends the run.
struct WriteFailure {
    std::string message;
};

class Converter {
public:
    explicit Converter(std::ostream& errors) : errors_(errors) {}

    // Converts `input` by its extension into `output` with the extension replaced. `listed`:
    // the input was found in a directory, where ".xml" files that are no vector drawable
    // (layouts, colours, ...) are passed over silently.
    Outcome convert(const fs::path& input, fs::path output, bool listed) {
        const std::string extension = input.extension().string();
        // The one place that maps input extensions to conversions.
        if (extension == ".svg") {
            return convertSVG(input, output.replace_extension(".svd"));
        }
        if (extension == ".xml") {
            return convertXML(input, output.replace_extension(".asvd"), listed);
        }
        return Outcome::Skipped;
    }

private:
    Outcome convertSVG(const fs::path& input, const fs::path& output) {
        std::unique_ptr<SVGDOM> document = parser_.createSVGDOM(input.string());
        if (!document) {
            return fail(input, "cannot be read");
        }
        if (!document->getRoot()) {
            return fail(input, "holds no \"svg\" element");
        }
        document->dumpToSvd(&package_);
        return write(output);
    }

    Outcome convertXML(const fs::path& input, const fs::path& output, bool listed) {
        std::unique_ptr<XMLAnimator> animator = parser_.createXMLAnimator(input.string());
        const std::string& first = parser_.getFirstElementName();
        if (listed && first != "vector" && first != "animated-vector") {
            return Outcome::Skipped;
        }
        if (!animator) {
            return fail(input, "cannot be read");
        }
        if (!animator->getRoot()) {
            // An animated vector naming its drawing in another file ("@drawable/...") too.
            return fail(input, "holds no \"vector\" drawing");
        }
        animator->dumpToSvd(&package_);
        return write(output);
    }

    Outcome write(const fs::path& output) {
        try {
            package_.serializeToFile(output.string());
        } catch (const cereal::Exception& error) {
            package_.clear();
            throw WriteFailure{"svdconv: " + output.string() + ": " + error.what()};
        }
        package_.clear();
        return Outcome::Written;
    }

    Outcome fail(const fs::path& input, const char* why) {
        package_.clear();
        errors_ << "svdconv: " << input.string() << ": " << why << '\n';
        return Outcome::Failed;
    }

    std::ostream& errors_;
    SVGParser parser_;
    SVDPackage package_;  // emptied after every input, so that each package holds only its own
};

bool isDirectory(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(fs::status(path, error));
}

int convertDirectory(Converter& converter, const fs::path& input, const fs::path& output) {
    int status = kSvdconvSuccess;
    // The run creates no directories, so whether the output is one is asked once.
    const bool outputIsDirectory = isDirectory(output);
    // One level, in the order the file system gives; sub-directories (links followed) are not
    // entered.
    for (const fs::directory_entry& entry : fs::directory_iterator(input)) {
        std::error_code error;
        if (entry.is_directory(error)) {
            continue;
        }
        const fs::path target = outputIsDirectory ? output / entry.path().filename() : output;
        if (converter.convert(entry.path(), target, true) == Outcome::Failed) {
            status = kSvdconvFailed;
        }
    }
    return status;
}

bool isHelpRequest(const char* argument) {
    const std::string text = argument;
    std::error_code error;
    return (text == "-h" || text == "--help") && !fs::exists(fs::status(text, error));
}

}  // namespace

int runSvdconv(int argc, const char* const argv[], std::ostream& out, std::ostream& errors) {
    if (argc > 1 && isHelpRequest(argv[1])) {
        out << kUsage;
        return kSvdconvSuccess;
    }
    fs::path input = argc > 1 ? argv[1] : kDefaultInput;
    const fs::path output = argc > 2 ? argv[2] : input;

    Converter converter(errors);
    try {
        std::error_code error;
        if (!fs::exists(fs::status(input, error))) {
            errors << "svdconv: " << input.string() << ": no such file or directory\n";
            return kSvdconvMissingInput;
        }
        input = fs::canonical(input);
        if (isDirectory(input)) {
            return convertDirectory(converter, input, output);
        }
        return converter.convert(input, output, false) == Outcome::Failed ? kSvdconvFailed : kSvdconvSuccess;
    } catch (const WriteFailure& failure) {
        errors << failure.message << '\n';
    } catch (const fs::filesystem_error& error) {
        errors << "svdconv: " << error.what() << '\n';
    }
    return kSvdconvFailed;
}
