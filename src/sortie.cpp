#include "sortie.hpp"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console.hpp"  // envoyer, the host's

namespace {

// The line being written, and where it goes. With ecrireParBlocs, the lines
// not yet sent, up to a block: large enough that a million result lines
// take a few hundred writes, small enough to stay out of the way.
std::string ligne;
std::FILE* destination = stdout;
constexpr std::size_t tailleDeBloc = std::size_t{1} << 17;
bool parBlocs = false;

std::string_view cause(int erreur)
{
    switch (erreur) {
    case ENOSPC: return "plus de place sur le support";
    case EBADF: return "elle est fermée";
    case EPIPE: return "plus personne ne la lit";
    case EIO: return "erreur d'entrée-sortie";
    case EFBIG: return "fichier trop grand";
    case EISDIR: return "c'est un dossier";
    case EAGAIN: return "elle ne peut pas attendre (mode non bloquant)";
    case EINVAL: return "le système la refuse";
    default: return std::strerror(erreur);
    }
}

}  // namespace

void ecrireDans(std::FILE* flux)
{
    ligne.clear();
    destination = flux;
}

void ecrire(std::string_view texte)
{
    ligne += texte;
}

void ecrire(Quantite nombre)
{
    char chiffres[12];  // "-2147483648"
    const auto fin = std::to_chars(chiffres, chiffres + sizeof chiffres, nombre).ptr;
    ecrire(std::string_view(chiffres, static_cast<std::size_t>(fin - chiffres)));
}

bool vider()
{
    const bool envoye = envoyer(destination, ligne);
    ligne.clear();
    return envoye;
}

void viderOuQuitter()
{
    if (!vider())
        echecEcriture(errno);
}

void ecrireParBlocs()
{
    parBlocs = true;
    // The block is the buffer: the C library's own would only cut each
    // block in two writes.
    std::setvbuf(destination, nullptr, _IONBF, 0);
}

void finLigne()
{
    ecrire("\n");
    if (!parBlocs || ligne.size() >= tailleDeBloc)
        viderOuQuitter();
}

void ecrireLigne(std::string_view texte)
{
    ecrire(texte);
    finLigne();
}

// _Exit keeps the C library from trying the lost output again.
void echecEcriture(int erreur)
{
    ecrireErreur("impossible d'écrire sur la sortie standard : " + std::string(cause(erreur)));
    std::_Exit(1);
}

void echecLecture(int erreur)
{
    ecrireErreur("impossible de lire l'entrée standard : " + std::string(cause(erreur)));
}

void ecrireErreur(std::string_view texte)
{
    // Nothing is left to tell if standard error fails too.
    static_cast<void>(envoyer(stderr, "durees : " + std::string(texte) + "\n"));
}
