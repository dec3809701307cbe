#pragma once

#include <array>
#include <string_view>

namespace shop_backend::inventory_collections {

// The collections of a shop's stock, by the path their routes answer at.
inline constexpr std::string_view frames = "/api/inventory/frames";
inline constexpr std::string_view lenses = "/api/inventory/lens";
inline constexpr std::string_view contactLenses = "/api/inventory/contact-lenses";
inline constexpr std::string_view products = "/api/inventory/products";
inline constexpr std::array<std::string_view, 4> all {frames, lenses, contactLenses, products};

} // namespace shop_backend::inventory_collections
