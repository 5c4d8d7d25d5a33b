/*
 * Moves the given text into a new, autoreleased String object.
 */
#include "engine/core/String.h"

namespace eng {

String* String::create(std::string text) { return createAutoreleased<String>(std::move(text)); }

} // namespace eng
