/*
 * Reads and writes typed fields at fixed offsets in a record image held in memory. Each access to
 * a field first checks that it lies inside the image: one that does not is read as an empty
 * window, and a write to it changes nothing. Numbers are kept as text, except the 16-bit ones,
 * which take two bytes with the low byte first.
 */
#include "data/record_fields.h"

#include <algorithm>
#include <string>

#include "platform/numeric_text.h"

namespace qrv {

// The sign tests come first because a negative offset cast to size_t would wrap: -1 with width 2
// would sum to 1 and pass. In 40 bytes, offset 38 with width 2 fits and 39 does not.
bool FitsWithin(std::size_t size, int offset, int width) {
  return offset >= 0 && width >= 0 && static_cast<std::size_t>(offset) + width <= size;
}

namespace {

std::string_view Window(ConstBytes image, int offset, int width) {
  if (!FitsWithin(image.size(), offset, width)) return {};
  return {image.data() + offset, static_cast<std::size_t>(width)};
}

// Text too long for the field loses its right end; shorter text is filled up with pad, so no old
// bytes remain.
void PutText(MutableBytes image, int offset, int width, std::string_view text, char pad) {
  if (!FitsWithin(image.size(), offset, width)) return;
  const auto w = static_cast<std::size_t>(width);
  const std::size_t n = std::min(text.size(), w);
  char* place = image.data() + offset;
  std::copy_n(text.data(), n, place);
  std::fill(place + n, place + w, pad);
}

}  // namespace

std::string Get(ConstBytes image, TextField field) {
  std::string text(Window(image, field.offset, field.width));
  // A field outside the image still comes back at its full width, as blanks.
  if (text.size() != static_cast<std::size_t>(field.width)) text.assign(field.width, ' ');
  std::replace(text.begin(), text.end(), '\0', ' ');
  return text;
}

char Get(ConstBytes image, CharField field) {
  const std::string_view window = Window(image, field.offset, 1);
  if (window.empty() || window[0] == '\0') return ' ';
  return window[0];
}

long Get(ConstBytes image, NumberField field) {
  return ReadWholeNumber(Window(image, field.offset, field.width));
}

double GetDecimal(ConstBytes image, NumberField field) {
  return ReadNumericText(Window(image, field.offset, field.width));
}

std::int16_t Get(ConstBytes image, Int16Field field) {
  const std::string_view window = Window(image, field.offset, 2);
  if (window.empty()) return 0;
  // Without the unsigned casts a byte above 0x7F could turn negative and spoil the other half.
  // Bytes 00 B8 give 0xB800, which is -18432.
  const auto low = static_cast<unsigned char>(window[0]);
  const auto high = static_cast<unsigned char>(window[1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

// NUL bytes are kept here, and a field outside the image gives an empty string, not one of full
// width.
std::string Get(ConstBytes image, BytesField field) {
  return std::string(Window(image, field.offset, field.width));
}

void Set(MutableBytes image, TextField field, std::string_view text) {
  PutText(image, field.offset, field.width, text, ' ');
}

void Set(MutableBytes image, CharField field, char value) {
  PutText(image, field.offset, 1, std::string_view(&value, 1), ' ');
}

void Set(MutableBytes image, NumberField field, long value) {
  PutText(image, field.offset, field.width, RightAligned(value, field.width), ' ');
}

void Set(MutableBytes image, Int16Field field, int value) {
  if (!FitsWithin(image.size(), field.offset, 2)) return;
  const auto bits = static_cast<std::uint16_t>(value);
  image[field.offset] = static_cast<char>(bits & 0xFF);
  image[field.offset + 1] = static_cast<char>(bits >> 8);
}

void Set(MutableBytes image, BytesField field, std::string_view bytes) {
  PutText(image, field.offset, field.width, bytes, '\0');
}

// A field outside the image counts as blank, since all_of is true for an empty window.
bool IsBlank(ConstBytes image, TextField field) {
  const std::string_view window = Window(image, field.offset, field.width);
  return std::all_of(window.begin(), window.end(), [](char c) { return c == ' ' || c == '\0'; });
}

void Blank(MutableBytes image) { std::fill(image.begin(), image.end(), ' '); }

}  // namespace qrv
