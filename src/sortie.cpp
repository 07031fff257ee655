#include "sortie.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console.hpp"  // envoyer, the host's

// The line being written. With ecrireParBlocs, the lines not yet sent, up
// to a block: large enough that a million result lines take a few hundred
// writes, small enough to stay out of the way. A fixed buffer, written in
// place.
TamponDeSortie tamponDeSortie{};

namespace {

char (&tampon)[sizeof tamponDeSortie.octets] = tamponDeSortie.octets;
std::size_t& rempli = tamponDeSortie.rempli;
// Where lines go.
std::FILE* destination = stdout;

// Sends `texte`, or reports and exits.
void envoyerOuQuitter(std::string_view texte)
{
    if (!envoyer(destination, texte))
        echecEcriture(errno);
}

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
    rempli = 0;
    destination = flux;
}

void ecrire(std::string_view texte)
{
    if (texte.size() > sizeof tampon - rempli) {
        // Never with the program's own lines; should one outgrow the
        // buffer, what is kept goes first, then the piece by itself.
        viderOuQuitter();
        if (texte.size() > sizeof tampon) {
            envoyerOuQuitter(texte);
            return;
        }
    }
    std::memcpy(tampon + rempli, texte.data(), texte.size());
    rempli += texte.size();
}

bool vider()
{
    const bool envoye = envoyer(destination, std::string_view(tampon, rempli));
    rempli = 0;
    return envoye;
}

void viderOuQuitter()
{
    envoyerOuQuitter(std::string_view(tampon, rempli));
    rempli = 0;
}

void ecrireParBlocs()
{
    tamponDeSortie.seuil = TamponDeSortie::bloc;
    // The block is the buffer: the C library's own would only cut each
    // block in two writes.
    std::setvbuf(destination, nullptr, _IONBF, 0);
}

void finLigne()
{
    finLigne(reserver(1));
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
