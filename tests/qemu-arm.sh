#!/usr/bin/env bash
# Runs an armhf program here, as the kernel of an ARM board would: under
# qemu's user-mode emulation (package qemu-user-static), with the cross
# compiler's C library (/usr/arm-linux-gnueabihf) standing for the board's
# root. Nothing is registered with the kernel (binfmt), which would change
# the host: the program is named to qemu, here, each time.
#
#   qemu-arm.sh PROGRAMME [ARGUMENTS...]
exec qemu-arm-static -L /usr/arm-linux-gnueabihf "$@"
