#include "utilities/screen_fields.h"

#include "utilities/utility_program.h"

namespace qrv {

void ShowValue(UtilityProgram& program, int row, int column, std::string_view text) {
  program.ui.Screen().Write(row, column, text, 0x0F);
}

void ShowLabel(UtilityProgram& program, int row, int column, std::string_view text) {
  program.ui.Screen().Write(row, column, text, Palette::OnBlack(program.ui.palette.labelColor));
}

void BlankCells(UtilityProgram& program, int row, int column, int width) {
  program.ui.Screen().Write(row, column, std::string(static_cast<std::size_t>(width), ' '), 0x07);
}

FieldCheck OneOf(std::string_view choices, Verdict refusal) {
  return [choices = std::string(choices), refusal](std::string& typed) {
    if (typed.size() == 1 && typed[0] != ' ' && choices.find(typed[0]) != std::string::npos) {
      return Verdict::Accept();
    }
    return refusal;
  };
}

}  // namespace qrv
