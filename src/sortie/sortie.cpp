#include "sortie.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console.hpp"  // envoyer, the host's

// The line being written. By blocks, the lines not yet sent, up to a block:
// large enough that a million result lines take a few hundred writes, small
// enough to stay out of the way. Then a margin: no line of the program needs
// more (its help, the longest, is under 2 KiB). Left uninitialised: only
// the pages written count.
struct Sortie::Tampon {
    static constexpr std::size_t bloc = std::size_t{1} << 17;
    char octets[bloc + (std::size_t{1} << 12)];
    std::size_t rempli;  // bytes kept
    std::size_t seuil;   // a line end sends what is kept from this many: 0, every line, until parBlocs
};

namespace {

void (*rendreAvantLEchec)() = nullptr;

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

bool versLaSortieStandard(std::string_view texte)
{
    return envoyer(stdout, texte);
}

Sortie::Sortie(Puits puits) : puits_(puits), tampon_(new Tampon)
{
    tampon_->rempli = 0;
    tampon_->seuil = 0;
}

Sortie::~Sortie() = default;

void Sortie::envoyer()
{
    if (tampon_->rempli == 0)
        return;
    if (!puits_(std::string_view(tampon_->octets, tampon_->rempli)))
        echecEcriture(errno);
    tampon_->rempli = 0;
}

void Sortie::ecrire(std::string_view texte)
{
    Tampon& t = *tampon_;
    if (texte.size() > sizeof t.octets - t.rempli) {
        // Never with the program's own lines; should one outgrow the
        // buffer, what is kept goes first, then the piece by itself.
        envoyer();
        if (texte.size() > sizeof t.octets) {
            if (!puits_(texte))
                echecEcriture(errno);
            return;
        }
    }
    std::memcpy(t.octets + t.rempli, texte.data(), texte.size());
    t.rempli += texte.size();
}

char* Sortie::reserver(std::size_t taille)
{
    Tampon& t = *tampon_;
    if (sizeof t.octets - t.rempli < taille)
        envoyer();
    return t.octets + t.rempli;
}

void Sortie::finLigne(char* fin)
{
    Tampon& t = *tampon_;
    *fin++ = '\n';
    t.rempli = static_cast<std::size_t>(fin - t.octets);
    if (t.rempli >= t.seuil)
        envoyer();
}

void Sortie::parBlocs()
{
    tampon_->seuil = Tampon::bloc;
}

void Sortie::finLigne()
{
    finLigne(reserver(1));
}

void Sortie::ecrireLigne(std::string_view texte)
{
    ecrire(texte);
    finLigne();
}

void siUneEcritureEchoue(void (*rendreLaConsole)())
{
    rendreAvantLEchec = rendreLaConsole;
}

// _Exit keeps the C library from trying the lost output again.
void echecEcriture(int erreur)
{
    if (rendreAvantLEchec)
        rendreAvantLEchec();
    ecrireErreur("impossible d'écrire sur la sortie standard : " + std::string(cause(erreur)));
    std::_Exit(1);
}

void signalerEchecDeLecture(int erreur)
{
    ecrireErreur("impossible de lire l'entrée standard : " + std::string(cause(erreur)));
}

void ecrireErreur(std::string_view texte)
{
    // Nothing is left to tell if standard error fails too.
    static_cast<void>(envoyer(stderr, "durees : " + std::string(texte) + "\n"));
}
