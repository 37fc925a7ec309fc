// Resource references such as "@drawable/NAME": reading them, and finding the file they name in
// the resource folder a document lies in.
#pragma once

#include <filesystem>
#include <string>

// What a reference attribute value names.
struct ResourceReference {
    enum class Kind {
        Plain,      // no reference ("?attr/..." theme values included)
        File,       // "@TYPE/NAME" with TYPE one of drawable, animator, anim, interpolator
        Framework,  // "@android:TYPE/NAME" or "@*android:TYPE/NAME" (both empty without a "/")
        Malformed,  // any other "@..." value, or a NAME that is no plain file name
    };

    Kind kind = Kind::Plain;
    std::string type;
    std::string name;

    static ResourceReference parse(const std::string& value);
};

// The file `reference` names inside `res`: "<res>/TYPE/NAME.xml", else the first
// "<res>/TYPE-*/NAME.xml" in byte order of the folder names. A candidate that leads outside
// `res` (links followed) is passed over and sets `outside`. Empty when nothing is found;
// otherwise the canonical path, the only one to open.
std::filesystem::path findResourceFile(const std::filesystem::path& res,
                                       const ResourceReference& reference,
                                       bool& outside);
