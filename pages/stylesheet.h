#pragma once
// style.css, the one stylesheet of the pages: readable on a phone and a
// desktop, dark when the reader's system is, and one table a page on paper.

#include <string_view>

namespace qrv {

std::string_view Stylesheet();

}  // namespace qrv
