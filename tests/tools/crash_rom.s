| A ROM that is its header and nothing else: a reset stack pointer of 0 and code of erased
| ROM (0xFFFF, line F). The first exception has no stack, so the machine double-faults at
| once after every reset.
| link: 0xFC0000
rom:    .long   0                   | reset stack pointer
        .long   start               | reset PC
        .long   rom                 | base of the operating system
start:
