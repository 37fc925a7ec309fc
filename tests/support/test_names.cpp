// testNameOf: GoogleTest accepts only letters, digits and "_" in a row's name.
#include "support/test_names.h"

#include <cctype>

std::string testNameOf(const std::string& text) {
    if (text.empty()) return "Empty";
    std::string name;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (c == '-')
            name += "Minus";
        else if (c == '+')
            name += "Plus";
        else if (c == ' ')
            name += "Space";
        else
            name += '_';
    }
    return name;
}
