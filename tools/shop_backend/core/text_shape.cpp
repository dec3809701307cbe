/*
 * Compares the lengths, then each pair of characters; "2024-13-45" fits "9999-99-99", since only
 * the form is tested.
 */
#include "text_shape.h"

#include <algorithm>

namespace shop_backend {

bool hasShape(std::string_view text, std::string_view shape)
{
    return text.size() == shape.size() && std::equal(shape.begin(), shape.end(), text.begin(), [](char wanted, char c) {
        return wanted == '9' ? c >= '0' && c <= '9' : c == wanted;
    });
}

} // namespace shop_backend
