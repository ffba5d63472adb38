| The idle machine with an MFP handler: every MFP vector points at 0x1400, which counts the
| interrupts it takes in RAM and returns (the MFP is set to automatic end of interrupt).
| link: 0x1000
        .globl  start
start:
idle:   bra.s   idle

        .org    0x100
vbl:    addq.l  #1,0x200.w
        rte

        .org    0x200
hbl:    addq.l  #1,0x204.w
        rte

        .org    0x400
mfp:    addq.l  #1,0x20C.w
        rte
