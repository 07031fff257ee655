// Linux only: the libraries that the program loads with dlopen, named in an
// ELF note (.note.dlopen, the freedesktop.org "dlopen metadata" format), so
// that packaging tools read the dependency that no DT_NEEDED shows. Its
// layout: a note header, the owner "FDO", then a JSON array, NUL-ended and
// padded to 4 bytes. Nothing reads it at run time.

#include <cstdint>

namespace {

constexpr char json[] =
    R"([{"soname":[")" DUREES_LIBEDIT R"("],"feature":"edition",)"
    R"("description":"line editing of the answers typed at a terminal",)"
    R"("priority":"recommended"}])";

struct Note {
    std::uint32_t tailleProprietaire, tailleTexte, type;
    char proprietaire[4];
    char texte[(sizeof json + 3) / 4 * 4];
};

constexpr Note faireLaNote()
{
    Note note{sizeof "FDO", sizeof json, 0x407c0c0a, {'F', 'D', 'O', '\0'}, {}};
    for (std::uint32_t i = 0; i < sizeof json; ++i)
        note.texte[i] = json[i];
    return note;
}

}  // namespace

// Kept by the compiler (used) and by the linker's --gc-sections (retain).
[[gnu::used, gnu::retain, gnu::section(".note.dlopen"), gnu::aligned(4)]] const Note noteDlopen =
    faireLaNote();
