# The Linux program hardened as Debian builds its programs, and the C++
# runtime linked into it. Included once the program's targets exist.
#
# Hardening: the stack protector, relocations read-only once bound, all at
# start (full RELRO), and the C library's checked functions where optimised
# (without optimisation glibc warns). Each kind only where the flags given
# (DUREES_FLAGS_DONNES, DUREES_LIENS_DONNES) hold none of their own: a
# distribution's -D_FORTIFY_SOURCE=3, -Wp,-D_FORTIFY_SOURCE=3,
# -fno-stack-protector or -z relro without -z now stay as given. Not for
# Windows: MinGW's stack protector would pull in libssp, and the programs
# stay standalone. A sanitized build keeps its own instruments.
if(NOT WIN32 AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT DUREES_FLAGS_DONNES MATCHES "-fsanitize")
  set(durcissement)
  if(NOT DUREES_FLAGS_DONNES MATCHES "-f(no-)?stack-protector")
    list(APPEND durcissement -fstack-protector-strong)
  endif()
  if(NOT DUREES_FLAGS_DONNES MATCHES "_FORTIFY_SOURCE")
    # -U first: some compilers define it themselves, at another level.
    list(APPEND durcissement "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  endif()
  foreach(cible ${DUREES_COUCHES} durees)
    target_compile_options(${cible} PRIVATE ${durcissement})
  endforeach()
  if(NOT DUREES_LIENS_DONNES MATCHES "-z[ ,]*(no)?(relro|now|lazy)")
    target_link_options(durees PRIVATE LINKER:-z,relro,-z,now)
  endif()
endif()

# The C++ runtime inside the program, only the pieces that it uses: a start
# no longer loads and relocates the whole of libstdc++ and libgcc_s for a
# dozen functions (bench/demarrage.sh). Off, the program takes the system's
# shared runtime, as a distribution may prefer, so that its fixes reach the
# program. (MinGW builds link it statically already; a sanitized build keeps
# it shared, for the sanitizer's own operator new.)
if(DUREES_RUNTIME_STATIQUE AND NOT WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
   AND NOT DUREES_FLAGS_DONNES MATCHES "-fsanitize")
  target_link_options(durees PRIVATE -static-libstdc++ -static-libgcc -Wl,--gc-sections -Wl,--as-needed)
endif()
