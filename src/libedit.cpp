// libedit, loaded when a person edits at a terminal: see libedit.hpp.

#include "libedit.hpp"

#include "console.hpp"

#include <dlfcn.h>

#include <cstring>
#include <string>

Libedit libedit{};

namespace {

// A function of the library, or nullptr. It is looked up as the dynamic
// linker would have bound it: a library loaded first (LD_PRELOAD) may stand
// in for libedit's own, as for any other library.
template <typename Fonction>
bool trouver(const char* nom, Fonction& fonction)
{
    void* const symbole = dlsym(RTLD_DEFAULT, nom);
    static_assert(sizeof symbole == sizeof fonction);
    std::memcpy(&fonction, &symbole, sizeof fonction);
    return symbole != nullptr;
}

}  // namespace

bool chargerLibedit()
{
    void* const bibliotheque = dlopen(DUREES_LIBEDIT, RTLD_NOW | RTLD_GLOBAL);
    const bool trouvee = bibliotheque != nullptr && trouver("el_init", libedit.el_init) &&
                         trouver("el_end", libedit.el_end) &&
                         trouver("el_gets", libedit.el_gets) &&
                         trouver("el_set", libedit.el_set) &&
                         trouver("el_get", libedit.el_get) &&
                         trouver("el_line", libedit.el_line) &&
                         trouver("el_wline", libedit.el_wline) &&
                         trouver("el_cursor", libedit.el_cursor) &&
                         trouver("el_deletestr", libedit.el_deletestr) &&
                         trouver("el_resize", libedit.el_resize) &&
                         trouver("history_init", libedit.history_init) &&
                         trouver("history_end", libedit.history_end) &&
                         trouver("history", libedit.history);
    if (trouvee)
        return true;
    // What the loader says (a file too short, a version or a function
    // missing), taken before dlclose, which may say something else.
    const char* const raison = dlerror();
    const std::string pourquoi = raison != nullptr ? std::string(" (") + raison + ")" : std::string();
    if (bibliotheque != nullptr)
        dlclose(bibliotheque);
    ecrireErreur("la bibliothèque " DUREES_LIBEDIT " ne peut pas être chargée" + pourquoi +
                 " : les réponses se tapent sans édition (ni flèches, ni rappel des lignes)");
    return false;
}
