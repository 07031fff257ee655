/* The yardstick of the whole-process benchmark: the same dialogue in plain
 * C, for well-formed input only, with the same bytes written in the same
 * writes (one flush per line). It trusts scanf and checks nothing. */

#include <stdio.h>

#include "menu.h"

/* Flushing here makes each call its own write, whatever the buffering; text holding two line ends
   still leaves in one go. */
static void ligne(const char *texte)
{
    fputs(texte, stdout);
    fflush(stdout);
}

int main(void)
{
    int continuer = 1, choix, s, m, h, j;
    /* Full buffering, even on a terminal, leaves it to the flushes to decide when bytes go out. It
       has to come before the first output on the stream. */
    setvbuf(stdout, NULL, _IOFBF, BUFSIZ);
    /* The literal is cut after \xA9 because a hex escape takes in every hex digit that follows,
       and the next letter, e, is one. */
    ligne("Bienvenue dans le convertisseur de dur\xC3\xA9" "es. Bonne journ\xC3\xA9" "e !\n\n");
    ligne("Version " DUREES_VERSION "\n\n\n");
    while (continuer != 0) {
        ligne(MENU_1 "\n");
        ligne(MENU_2 "\n");
        ligne(MENU_3 "\n");
        ligne(MENU_4 "\n");
        choix = 0;
        if (scanf("%d", &choix) != 1)
            return 1;
        switch (choix) {
        case 1:
            ligne("Tapez le nombre de secondes que vous voulez transformer\n");
            if (scanf("%d", &s) != 1)
                return 1;
            /* Each remainder drops the larger units first: 90061 gives 1 day, then 3661 / 3600 = 1
               hour, 61 / 60 = 1 minute and 1 second. Division truncates toward zero, so -3661
               gives 0, -1, -1 and -1. */
            printf("%d secondes font %d jours, %d heures, %d minutes et %d secondes.\n", s, s / 86400,
                   s % 86400 / 3600, s % 3600 / 60, s % 60);
            fflush(stdout);
            break;
        case 2:
            ligne("Tapez le nombre de secondes\n");
            ligne("Tapez le nombre de minutes\n");
            ligne("Tapez le nombre de heures\n");
            ligne("Tapez le nombre de jours\n");
            /* One read takes all four numbers, smallest unit first, across spaces or line ends. */
            if (scanf("%d %d %d %d", &s, &m, &h, &j) != 4)
                return 1;
            printf("Cela fait %d secondes.\n", s + m * 60 + h * 3600 + j * 86400);
            fflush(stdout);
            break;
        case 3:
            ligne("Tapez le nombre de minutes que vous voulez transformer\n");
            if (scanf("%d", &m) != 1)
                return 1;
            printf("%d minutes font %d jours, %d heures et %d minutes.\n", m, m / 1440, m % 1440 / 60, m % 60);
            fflush(stdout);
            break;
        case 4:
            ligne("Tapez le nombre de minutes\n");
            ligne("Tapez le nombre de heures\n");
            ligne("Tapez le nombre de jours\n");
            if (scanf("%d %d %d", &m, &h, &j) != 3)
                return 1;
            printf("Cela fait %d minutes.\n", m + h * 60 + j * 1440);
            fflush(stdout);
            break;
        default:
            ligne("Vous avez fait un choix non valable\n\n");
        }
        ligne("Voulez continuer ?(tapez 1 si oui, tapez 0 si non)\n");
        if (scanf("%d", &continuer) != 1)
            return 1;
    }
    return 0;
}
