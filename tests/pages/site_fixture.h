#pragma once
// A league folder written from a LeagueBuilder description, published into
// its subfolder "site", and the site's files read back: CSV files as rows
// of fields, pages as text.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "pages/publish.h"
#include "support/league_builder.h"
#include "support/scratch_dir.h"

namespace qrv::test {

// RFC 4180 read back: fields split at commas outside quotes, quotes
// undone, rows at CR LF.
inline std::vector<std::vector<std::string>> CsvRows(std::string_view text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (quoted) {
      if (ch == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (ch == '"') {
        quoted = false;
      } else {
        field += ch;
      }
    } else if (ch == '"') {
      quoted = true;
    } else if (ch == ',') {
      row.push_back(std::move(field));
      field.clear();
    } else if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      row.push_back(std::move(field));
      field.clear();
      rows.push_back(std::move(row));
      row.clear();
      ++i;
    } else {
      field += ch;
    }
  }
  return rows;
}

struct SiteFixture {
  explicit SiteFixture(const LeagueBuilder& league) { league.WriteTo(dir.path()); }

  // Publishes into "site" (or `folder`); the reason of a failure, else empty.
  std::string Publish(bool withOwners = false, const std::string& folder = "site") {
    return PublishLeague(folder, {withOwners});
  }
  std::string Page(std::string_view name) const {
    return dir.ReadFile("site/" + std::string(name));
  }
  std::vector<std::vector<std::string>> Csv(std::string_view name) const {
    return CsvRows(Page(name));
  }

  ScratchDir dir;
};

}  // namespace qrv::test
