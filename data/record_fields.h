#pragma once
// Named fields at fixed places in a record's byte image. Each record layout
// declares its fields once, as constants of these types, in the order of its
// layout table; every read and write of a field goes through them.
//
//   TextField   text, blank-padded on the right; NUL bytes read as blanks
//   CharField   one character (a switch "Y"/"N", a digit choice, a letter)
//   NumberField numeric text, right-aligned with leading blanks; blanks
//               read as 0; a value too wide keeps its last characters
//   Int16Field  2-byte little-endian signed integer
//   BytesField  bytes kept as they are (reserved areas)
//
// A field that does not lie wholly inside the image it is applied to reads
// as blank or 0 and is not written: a short image can never be overrun.

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qrv {

struct TextField {
  int offset;
  int width;
  constexpr int end() const { return offset + width; }
};
struct CharField {
  int offset;
  static constexpr int width = 1;
  constexpr int end() const { return offset + 1; }
};
struct NumberField {
  int offset;
  int width;
  constexpr int end() const { return offset + width; }
};
struct Int16Field {
  int offset;
  static constexpr int width = 2;
  constexpr int end() const { return offset + 2; }
};
struct BytesField {
  int offset;
  int width;
  constexpr int end() const { return offset + width; }
};

using ConstBytes = std::span<const char>;
using MutableBytes = std::span<char>;

std::string Get(ConstBytes image, TextField field);
char Get(ConstBytes image, CharField field);
// The value as written; ReadNumericText of the field.
long Get(ConstBytes image, NumberField field);
double GetDecimal(ConstBytes image, NumberField field);
std::int16_t Get(ConstBytes image, Int16Field field);
std::string Get(ConstBytes image, BytesField field);

// Text is cut or padded with blanks to the field's width.
void Set(MutableBytes image, TextField field, std::string_view text);
void Set(MutableBytes image, CharField field, char value);
// Right-aligned decimal text: 6 in 3 characters is two blanks and "6"; -4 is
// " -4"; a value too wide keeps its last characters (1234 -> "234").
void Set(MutableBytes image, NumberField field, long value);
void Set(MutableBytes image, Int16Field field, int value);
// Copies exactly the field's width; shorter input is padded with NUL bytes.
void Set(MutableBytes image, BytesField field, std::string_view bytes);

// Whether the text field holds only blanks (and NUL bytes).
bool IsBlank(ConstBytes image, TextField field);

// Fills the image with blanks.
void Blank(MutableBytes image);

// Whether a view over these bytes may change them. A view over const bytes
// only reads: a reader holding a const record image looks at it through
// the same layout without copying it, and its setters do not exist.
template <class Bytes>
concept WritableBytes = std::same_as<Bytes, MutableBytes>;
template <class Bytes>
concept RecordBytes = WritableBytes<Bytes> || std::same_as<Bytes, ConstBytes>;
// A writable view (over From) converts to the read-only kind of itself
// (over Bytes).
template <class From, class Bytes>
concept ReadsAs = WritableBytes<From> && std::same_as<Bytes, ConstBytes>;

// Whether the `width` bytes at `offset` lie wholly inside an image of `size`.
bool FitsWithin(std::size_t size, int offset, int width);

// Base of the record views: a window onto a record image (or onto a block
// inside one) with typed access through the field constants above.
template <RecordBytes Bytes>
class BasicFieldView {
 public:
  explicit BasicFieldView(Bytes bytes) : bytes_(bytes) {}

  std::string Get(TextField f) const { return qrv::Get(bytes_, f); }
  char Get(CharField f) const { return qrv::Get(bytes_, f); }
  long Get(NumberField f) const { return qrv::Get(bytes_, f); }
  std::int16_t Get(Int16Field f) const { return qrv::Get(bytes_, f); }
  std::string Get(BytesField f) const { return qrv::Get(bytes_, f); }
  double GetDecimal(NumberField f) const { return qrv::GetDecimal(bytes_, f); }
  bool IsBlank(TextField f) const { return qrv::IsBlank(bytes_, f); }

  void Set(TextField f, std::string_view text) const requires WritableBytes<Bytes> {
    qrv::Set(bytes_, f, text);
  }
  void Set(CharField f, char value) const requires WritableBytes<Bytes> {
    qrv::Set(bytes_, f, value);
  }
  void Set(NumberField f, long value) const requires WritableBytes<Bytes> {
    qrv::Set(bytes_, f, value);
  }
  void Set(Int16Field f, int value) const requires WritableBytes<Bytes> {
    qrv::Set(bytes_, f, value);
  }
  void Set(BytesField f, std::string_view bytes) const requires WritableBytes<Bytes> {
    qrv::Set(bytes_, f, bytes);
  }

  Bytes bytes() const { return bytes_; }

 protected:
  // The block of `width` bytes at `offset` (empty when it does not fit).
  Bytes Block(int offset, int width) const {
    if (!FitsWithin(bytes_.size(), offset, width)) return {};
    return bytes_.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(width));
  }

 private:
  Bytes bytes_;
};

using FieldView = BasicFieldView<MutableBytes>;
using ConstFieldView = BasicFieldView<ConstBytes>;

}  // namespace qrv
