# Writes OUT, a C++ source that holds the bytes of each .qm file of QM_FILES
# (a ;-list, may be empty) for the command line (front/cli/cli_translation.h).
# Each file is named tivoran_<language>.qm.
set(_body "")
set(_table "")
set(_count 0)
foreach(_qm IN LISTS QM_FILES)
  get_filename_component(_name ${_qm} NAME_WE)
  string(REGEX REPLACE "^tivoran_" "" _language ${_name})
  file(READ ${_qm} _hex HEX)
  string(LENGTH "${_hex}" _hex_length)
  math(EXPR _size "${_hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _bytes "${_hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" _bytes "${_bytes}")
  string(APPEND _body "const unsigned char k_${_language}[] = {\n${_bytes}};\n")
  string(APPEND _table "    {\"${_language}\", k_${_language}, ${_size}},\n")
  math(EXPR _count "${_count} + 1")
endforeach()
if(_count EQUAL 0)
  set(_table "    {\"\", nullptr, 0},\n")
endif()
file(WRITE ${OUT}.tmp
"// Made by cmake/embed_translations.cmake from the translation files.
#include \"front/cli/cli_translation.h\"

namespace tivoran {
namespace {
${_body}}  // namespace

const BuiltInTranslation kBuiltInTranslations[] = {
${_table}};
const std::size_t kBuiltInTranslationCount = ${_count};

}  // namespace tivoran
")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
