// Consistency of the translators' files in res/translations: every
// language carries the same ids as English, with English as the source text, and every translation
// keeps what the program relies on when it fills the texts in (format markers, line breaks,
// mnemonics, names that are never translated).

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Language {
  const char* tag;       // file name without ".ts"
  std::uint16_t langId;  // Windows language identifier the table stands for
};

// The fourteen tables the program ships.
constexpr Language kLanguages[] = {
    {"zh-Hans", 0x0004}, {"es", 0x000A},  {"zh-Hant", 1028}, {"de", 1031},    {"en", 1033},
    {"fr", 1036},        {"hu", 1038},    {"it", 1040},      {"ja", 1041},    {"ko", 1042},
    {"nl", 1043},        {"pt-BR", 1046}, {"ru", 1049},      {"pt-PT", 2070},
};

void PrintTo(const Language& language, std::ostream* os) { *os << language.tag; }

std::string TablePath(std::string_view tag) {
  return std::string(VELMORA_STRINGS_DIR) + "/" + std::string(tag) + ".ts";
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
// Returns the byte offset of the first bad sequence, or nullopt when valid.
std::optional<std::size_t> FirstInvalidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    std::uint32_t cp = 0;
    std::uint32_t min = 0;
    if (b0 < 0x80) {
      ++i;
      continue;
    } else if ((b0 & 0xE0) == 0xC0) {
      len = 2, cp = b0 & 0x1Fu, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
      len = 3, cp = b0 & 0x0Fu, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
      len = 4, cp = b0 & 0x07u, min = 0x10000;
    } else {
      return i;
    }
    if (i + len > s.size()) return i;
    for (std::size_t k = 1; k < len; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) return i;
      cp = (cp << 6) | (b & 0x3Fu);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return i;
    i += len;
  }
  return std::nullopt;
}

// Decodes a valid UTF-8 text into code points.
std::u32string Decode(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t len = b0 < 0x80 ? 1 : (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : 4;
    std::uint32_t cp = len == 1   ? b0
                       : len == 2 ? (b0 & 0x1Fu)
                       : len == 3 ? (b0 & 0x0Fu)
                                  : (b0 & 0x07u);
    for (std::size_t k = 1; k < len && i + k < s.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
    out.push_back(cp);
    i += len;
  }
  return out;
}

struct Table {
  std::string language;                        // the file's language attribute
  std::map<std::string, std::string> texts;    // id -> translation
  std::map<std::string, std::string> sources;  // id -> source text
  std::vector<std::string> problems;           // duplicate or unnamed ids, unfinished texts
};

// Parses one translators' file. Duplicate ids are reported rather than
// silently collapsed, because only one of them would count at run time.
std::optional<Table> LoadTable(std::string_view tag, std::string* error) {
  const auto bytes = ReadFile(TablePath(tag));
  if (!bytes) {
    *error = "cannot read " + TablePath(tag);
    return std::nullopt;
  }
  if (const auto bad = FirstInvalidUtf8(*bytes)) {
    *error = "invalid UTF-8 at byte " + std::to_string(*bad);
    return std::nullopt;
  }
  if (bytes->rfind("\xEF\xBB\xBF", 0) == 0) {
    *error = "starts with a byte-order mark";
    return std::nullopt;
  }
  pugi::xml_document doc;
  const auto parsed =
      doc.load_buffer(bytes->data(), bytes->size(), pugi::parse_default | pugi::parse_ws_pcdata);
  if (!parsed) {
    *error = parsed.description();
    return std::nullopt;
  }
  const pugi::xml_node ts = doc.child("TS");
  if (!ts) {
    *error = "top level is not <TS>";
    return std::nullopt;
  }
  Table table;
  table.language = ts.attribute("language").value();
  for (const pugi::xml_node context : ts.children("context")) {
    for (const pugi::xml_node message : context.children("message")) {
      const std::string id = message.attribute("id").value();
      if (id.empty() || !std::all_of(id.begin(), id.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
          })) {
        table.problems.push_back("message without a named id (\"" + id + "\")");
        continue;
      }
      if (table.texts.count(id)) table.problems.push_back("duplicate id " + id);
      const pugi::xml_node translation = message.child("translation");
      if (std::string_view(translation.attribute("type").value()) == "unfinished")
        table.problems.push_back("id " + id + " is unfinished");
      table.texts[id] = translation.text().get();
      table.sources[id] = message.child("source").text().get();
    }
  }
  return table;
}

const Table& English() {
  static const Table table = [] {
    std::string error;
    auto loaded = LoadTable("en", &error);
    if (!loaded) ADD_FAILURE() << "en.ts: " << error;
    return loaded.value_or(Table{});
  }();
  return table;
}

// "%1".."%9" in order of appearance, sorted so that a translation may move them.
std::vector<std::string> Placeholders(std::string_view text) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9')
      found.emplace_back(text.substr(i, 2));
  std::sort(found.begin(), found.end());
  return found;
}

// Mnemonic markers: single "&" (a doubled "&&" stands for a literal ampersand).
// Gives the code points that follow each marker; a marker at the very end
// yields 0.
std::vector<char32_t> Mnemonics(std::string_view text) {
  const std::u32string cps = Decode(text);
  std::vector<char32_t> keys;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    if (cps[i] != U'&') continue;
    if (i + 1 < cps.size() && cps[i + 1] == U'&') {
      ++i;
      continue;
    }
    keys.push_back(i + 1 < cps.size() ? cps[i + 1] : 0);
  }
  return keys;
}

// Case folding good enough for the mnemonic letters of our languages.
char32_t FoldKey(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // Latin-1 capitals
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;             // Cyrillic capitals
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

std::size_t LineBreaks(std::string_view text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

class StringTable : public ::testing::TestWithParam<Language> {
 protected:
  void SetUp() override {
    std::string error;
    auto loaded = LoadTable(GetParam().tag, &error);
    ASSERT_TRUE(loaded.has_value()) << GetParam().tag << ".ts: " << error;
    table_ = std::move(*loaded);
    ASSERT_FALSE(English().texts.empty());
  }
  Table table_;
};

TEST_P(StringTable, IsWellFormed) {
  for (const auto& problem : table_.problems) ADD_FAILURE() << problem;
  for (const auto& [id, text] : table_.texts) {
    EXPECT_FALSE(text.empty()) << "id " << id << " is empty";
    EXPECT_EQ(text.find('\r'), std::string::npos)
        << "id " << id << " has a carriage return; line breaks are \\n";
    EXPECT_EQ(text.find('\t'), std::string::npos) << "id " << id << " has a tab";
  }
}

TEST_P(StringTable, HasExactlyTheIdsOfEnglish) {
  for (const auto& [id, text] : English().texts)
    EXPECT_TRUE(table_.texts.count(id)) << "id " << id << " (\"" << text << "\") is missing";
  for (const auto& [id, text] : table_.texts)
    EXPECT_TRUE(English().texts.count(id))
        << "id " << id << " (\"" << text << "\") is not in en.ts";
  // Translators see the English text as each message's source.
  for (const auto& [id, source] : table_.sources) {
    const auto english = English().texts.find(id);
    if (english != English().texts.end()) {
      EXPECT_EQ(source, english->second) << "id " << id;
    }
  }
}

TEST_P(StringTable, KeepsFormatMarkersLineBreaksAndMnemonics) {
  for (const auto& [id, english] : English().texts) {
    const auto it = table_.texts.find(id);
    if (it == table_.texts.end()) continue;  // reported by HasExactlyTheIdsOfEnglish
    const std::string& text = it->second;
    SCOPED_TRACE("id " + id + ": \"" + text + "\"");
    EXPECT_EQ(Placeholders(text), Placeholders(english));
    EXPECT_EQ(LineBreaks(text), LineBreaks(english));
    const auto keys = Mnemonics(text);
    EXPECT_EQ(keys.size(), Mnemonics(english).size()) << "mnemonic markers differ from English";
    for (const char32_t key : keys) {
      EXPECT_NE(key, 0u) << "\"&\" at the end of the text";
      EXPECT_NE(key, U' ') << "\"&\" before a blank";
    }
  }
}

// Texts that are names or technical values and read the same in every language.
TEST_P(StringTable, KeepsUntranslatedNames) {
  for (const char* id : {"app-name", "service-streaming", "service-twitter", "service-facebook",
                         "video-size-176", "video-size-360", "video-size-480", "video-size-720",
                         "security-wep", "security-wpa", "ui-font-face"}) {
    const auto english = English().texts.find(id);
    const auto text = table_.texts.find(id);
    if (english == English().texts.end() || text == table_.texts.end()) continue;
    EXPECT_EQ(text->second, english->second) << "id " << id;
  }
  EXPECT_EQ(table_.texts["app-name"], "Velmora");
  EXPECT_EQ(table_.texts["ui-font-face"], "Meiryo UI Regular") << "a font face name";
}

// Captions that are on screen (or bound as hidden accelerators) in the same
// window at the same time need different mnemonic keys: "choose-network" and
// "transfer-to-camera" on the main window and the Wi-Fi page,
// "transfer-to-camera" and "dont-transfer-to-camera" on the exit summary.
TEST_P(StringTable, MnemonicsSharingAWindowDiffer) {
  const std::pair<const char*, const char*> sameWindow[] = {
      {"choose-network", "transfer-to-camera"},
      {"transfer-to-camera", "dont-transfer-to-camera"},
      {"choose-network", "dont-transfer-to-camera"}};
  for (const auto& [a, b] : sameWindow) {
    const auto ka = Mnemonics(table_.texts[a]);
    const auto kb = Mnemonics(table_.texts[b]);
    if (ka.size() != 1 || kb.size() != 1) continue;  // reported by the marker test
    EXPECT_NE(FoldKey(ka[0]), FoldKey(kb[0]))
        << "ids " << a << " and " << b << " use the same mnemonic key";
  }
}

std::string LanguageName(const ::testing::TestParamInfo<Language>& param) {
  std::string name = param.param.tag;
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, StringTable, ::testing::ValuesIn(kLanguages), LanguageName);

TEST(StringTables, EnglishHoldsTheFormatStringsTheProgramFillsIn) {
  const auto& en = English().texts;
  const std::map<std::string, std::vector<std::string>> formats = {
      {"account-streaming", {"%1", "%2"}},
      {"account-twitter", {"%1", "%2", "%3"}},
      {"account-facebook", {"%1", "%2"}},
      {"welcome", {"%1"}},
      {"auto-save-video", {"%1"}},
      {"handbook-error", {"%1"}},
      {"about-title", {"%1"}},
  };
  for (const auto& [id, markers] : formats) {
    ASSERT_TRUE(en.count(id)) << "id " << id;
    EXPECT_EQ(Placeholders(en.at(id)), markers) << "id " << id;
  }
}

TEST(StringTables, TheLanguageListMatchesTheFilesOnDisk) {
  std::set<std::uint16_t> ids;
  for (const auto& language : kLanguages) {
    EXPECT_TRUE(ReadFile(TablePath(language.tag)).has_value()) << language.tag;
    EXPECT_TRUE(ids.insert(language.langId).second)
        << "language id listed twice: " << language.langId;
  }
  EXPECT_EQ(ids.size(), 14u);

  // A table on disk that no language entry names would never be loaded.
  for (const auto& entry : std::filesystem::directory_iterator(VELMORA_STRINGS_DIR)) {
    if (entry.path().extension() != ".ts") continue;
    const auto name = entry.path().stem().string();
    EXPECT_TRUE(std::any_of(std::begin(kLanguages), std::end(kLanguages),
                            [&](const Language& language) { return name == language.tag; }))
        << entry.path().filename() << " is not one of the program's languages";
  }
}

TEST(Utf8Check, RejectsMalformedSequences) {
  const struct {
    std::string_view bytes;
    bool valid;
  } cases[] = {
      {"plain", true},
      {"caf\xC3\xA9", true},
      {"\xE2\x80\xA6", true},       // U+2026
      {"\xF0\x9F\x93\xB7", true},   // U+1F4F7
      {"\xC3", false},              // truncated
      {"\xC0\xAF", false},          // overlong "/"
      {"\xE0\x80\xAF", false},      // overlong
      {"\xED\xA0\x80", false},      // surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\x80", false},              // stray continuation byte
      {"\xFF", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(!FirstInvalidUtf8(c.bytes).has_value(), c.valid)
        << ::testing::PrintToString(std::string(c.bytes));
}

TEST(MnemonicScan, TreatsDoubledAmpersandAsLiteral) {
  EXPECT_EQ(Mnemonics("&Next"), std::vector<char32_t>{U'N'});
  EXPECT_EQ(Mnemonics("Save && &Exit"), std::vector<char32_t>{U'E'});
  EXPECT_EQ(Mnemonics("A && B"), std::vector<char32_t>{});
  EXPECT_EQ(Mnemonics("次へ(&N)"), std::vector<char32_t>{U'N'});
  EXPECT_EQ(Mnemonics("Á&tvitel"), std::vector<char32_t>{U't'});
  EXPECT_EQ(Mnemonics("end&"), std::vector<char32_t>{0});
}

}  // namespace
