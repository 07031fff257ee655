/* The plain yardstick of `durees 1 -`: what a C program does with no library
 * in the way. Standard input read by blocks of 64 KiB, the numbers taken by
 * its own digit loop, each result line formatted by its own digit loop,
 * standard output written by blocks of 128 KiB. For well-formed input in
 * range only; it checks nothing. */

#include <string.h>
#include <unistd.h>

enum { entreeMax = 1 << 16, blocMax = 1 << 17 };

static char entree[entreeMax];
static char sortie[blocMax + 256];
static size_t rempli;

static void envoyer(void)
{
    size_t envoye = 0;
    while (envoye < rempli) {
        const ssize_t n = write(1, sortie + envoye, rempli - envoye);
        if (n < 0)
            _exit(1);
        envoye += (size_t)n;
    }
    rempli = 0;
}

static void texte(const char *t, size_t n)
{
    memcpy(sortie + rempli, t, n);
    rempli += n;
}

static void nombre(int n)
{
    char chiffres[11];
    size_t k = 0;
    unsigned m = n < 0 ? 0u - (unsigned)n : (unsigned)n;
    if (n < 0)
        sortie[rempli++] = '-';
    do {
        chiffres[k++] = (char)('0' + m % 10);
        m /= 10;
    } while (m != 0);
    while (k > 0)
        sortie[rempli++] = chiffres[--k];
}

#define TEXTE(t) texte(t, sizeof t - 1)

int main(void)
{
    ssize_t lus = 0, position = 0;
    int negatif = 0, valeur = 0, dansUnNombre = 0;
    for (;;) {
        if (position == lus) {
            lus = read(0, entree, sizeof entree);
            position = 0;
            if (lus <= 0)
                break;
        }
        const char c = entree[position++];
        if (c >= '0' && c <= '9') {
            valeur = valeur * 10 + (c - '0');
            dansUnNombre = 1;
        } else if (c == '-') {
            negatif = 1;
        } else if (dansUnNombre) {
            const int s = negatif ? -valeur : valeur;
            nombre(s);
            TEXTE(" secondes font ");
            nombre(s / 86400);
            TEXTE(" jours, ");
            nombre(s % 86400 / 3600);
            TEXTE(" heures, ");
            nombre(s % 3600 / 60);
            TEXTE(" minutes et ");
            nombre(s % 60);
            TEXTE(" secondes.\n");
            if (rempli >= blocMax)
                envoyer();
            negatif = valeur = dansUnNombre = 0;
        }
    }
    envoyer();
    return 0;
}
