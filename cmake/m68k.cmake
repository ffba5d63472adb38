# Assembles 68000 programs with binutils into flat binaries.
#
# A source may carry a line "| link: 0xADDRESS" to be linked at that address
# (a ROM at 0xFC0000, say); otherwise it is linked at 0. Sources may .include
# files named *.inc from their own folder or from tests/common.

find_program(M68K_AS m68k-linux-gnu-as REQUIRED)
find_program(M68K_LD m68k-linux-gnu-ld REQUIRED)
find_program(M68K_OBJCOPY m68k-linux-gnu-objcopy REQUIRED)

set(PLIXA_M68K_BIN_DIR ${CMAKE_BINARY_DIR}/m68k)

# plixa_m68k_binary(OUT_VAR SOURCE OUTPUT_NAME): OUT_VAR receives the binary's path.
function(plixa_m68k_binary out_var src out_name)
  set(link 0)
  file(STRINGS ${src} link_lines REGEX "^\\|[ \t]*link:[ \t]*0x[0-9a-fA-F]+")
  if(link_lines)
    list(GET link_lines 0 line)
    string(REGEX REPLACE "^\\|[ \t]*link:[ \t]*(0x[0-9a-fA-F]+).*" "\\1" link "${line}")
  endif()
  set(obj ${PLIXA_M68K_BIN_DIR}/${out_name}.o)
  set(elf ${PLIXA_M68K_BIN_DIR}/${out_name}.elf)
  set(bin ${PLIXA_M68K_BIN_DIR}/${out_name}.bin)
  get_filename_component(bin_dir ${bin} DIRECTORY)
  get_filename_component(src_dir ${src} DIRECTORY)
  set(common_dir ${CMAKE_SOURCE_DIR}/tests/common)
  file(GLOB includes CONFIGURE_DEPENDS ${src_dir}/*.inc ${common_dir}/*.inc)
  add_custom_command(
    OUTPUT ${bin}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${bin_dir}
    COMMAND ${M68K_AS} -m68000 --register-prefix-optional -I ${src_dir} -I ${common_dir} -o ${obj} ${src}
    COMMAND ${M68K_LD} -Ttext=${link} -e 0 -o ${elf} ${obj}
    COMMAND ${M68K_OBJCOPY} -O binary ${elf} ${bin}
    DEPENDS ${src} ${includes}
    COMMENT "Assembling 68000 program ${out_name}"
    VERBATIM)
  set(${out_var} ${bin} PARENT_SCOPE)
endfunction()
