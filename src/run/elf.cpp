// The program's names made local in an object file that tcc wrote, for
// tcc's linker, which lets a name the program defines stand in for a
// library's of that name otherwise (tcc has no -fvisibility=hidden). Its
// linker takes a local symbol anywhere in the table, so each symbol's
// binding is changed in place.
#include <elf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "run/run.h"

namespace fs = std::filesystem;

namespace bas2c_run {
namespace {

// The value of type T at `offset` in `data`; false when it lies outside.
template <class T>
bool read_at(const std::string& data, size_t offset, T& value) {
  if (offset > data.size() || data.size() - offset < sizeof(T)) return false;
  std::memcpy(&value, data.data() + offset, sizeof(T));
  return true;
}

// The section headers of a 64-bit little-endian relocatable object.
bool section_headers(const std::string& data, std::vector<Elf64_Shdr>& sections) {
  Elf64_Ehdr h;
  if (!read_at(data, 0, h) || std::memcmp(h.e_ident, ELFMAG, SELFMAG) != 0 || h.e_ident[EI_CLASS] != ELFCLASS64 ||
      h.e_ident[EI_DATA] != ELFDATA2LSB || h.e_type != ET_REL || h.e_shentsize != sizeof(Elf64_Shdr))
    return false;
  sections.resize(h.e_shnum);
  for (size_t i = 0; i < sections.size(); i++)
    if (!read_at(data, h.e_shoff + i * sizeof(Elf64_Shdr), sections[i])) return false;
  return true;
}

// The symbol's name, "" when it lies outside its string table.
std::string symbol_name(const std::string& data, const Elf64_Shdr& strings, Elf64_Word name) {
  if (name >= strings.sh_size || strings.sh_offset > data.size() || data.size() - strings.sh_offset < strings.sh_size)
    return "";
  const char* start = data.data() + strings.sh_offset + name;
  return std::string(start, strnlen(start, strings.sh_size - name));
}

// Makes local each global symbol of the table that the object defines
// and `visible` does not name. False when the table is not as expected.
bool localize_table(std::string& data, const std::vector<Elf64_Shdr>& sections, const Elf64_Shdr& table,
                    const std::vector<std::string>& visible) {
  if (table.sh_entsize != sizeof(Elf64_Sym) || table.sh_link >= sections.size()) return false;
  for (size_t at = table.sh_offset; at + sizeof(Elf64_Sym) <= table.sh_offset + table.sh_size; at += sizeof(Elf64_Sym)) {
    Elf64_Sym sym;
    if (!read_at(data, at, sym)) return false;
    if (ELF64_ST_BIND(sym.st_info) != STB_GLOBAL || sym.st_shndx == SHN_UNDEF) continue;
    const std::string name = symbol_name(data, sections[table.sh_link], sym.st_name);
    if (std::find(visible.begin(), visible.end(), name) != visible.end()) continue;
    sym.st_info = ELF64_ST_INFO(STB_LOCAL, ELF64_ST_TYPE(sym.st_info));
    std::memcpy(data.data() + at, &sym, sizeof sym);
  }
  return true;
}

}  // namespace

bool make_names_local(const fs::path& object, const std::vector<std::string>& visible) {
  std::string data;
  {
    std::ifstream in(object, std::ios::binary);
    if (!in.is_open()) return false;
    std::ostringstream text;
    text << in.rdbuf();
    data = text.str();
  }
  std::vector<Elf64_Shdr> sections;
  if (!section_headers(data, sections)) return false;
  for (const Elf64_Shdr& s : sections)
    if (s.sh_type == SHT_SYMTAB && !localize_table(data, sections, s, visible)) return false;
  std::ofstream out(object, std::ios::binary | std::ios::trunc);
  out << data;
  return static_cast<bool>(out.flush());
}

}  // namespace bas2c_run
