/* The yardstick of `durees 1 -`: numbers read with scanf, one result line
 * each written with printf, through the C library's own buffering. For
 * well-formed input in range only; it checks nothing. */

#include <stdio.h>

int main(void)
{
    int s;
    while (scanf("%d", &s) == 1)
        printf("%d secondes font %d jours, %d heures, %d minutes et %d secondes.\n", s, s / 86400,
               s % 86400 / 3600, s % 3600 / 60, s % 60);
    return 0;
}
