// Names for the rows of parameterised tests, made from the values a row holds.
#pragma once

#include <string>

// text as a GoogleTest name part: letters and digits kept, signs and spaces spelt out, anything
// else becomes "_"; an empty text is "Empty".
std::string testNameOf(const std::string& text);
