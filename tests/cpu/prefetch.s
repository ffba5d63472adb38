| Self-modifying MOVEs against the two-word prefetch queue: each case writes a word just
| ahead of itself and ends with D0 telling which version of that word ran. Cases start at
| fixed offsets (the test enters each one) and end at a NOP.
| link: 0x1000
        .text
| 0x1000: -(An) destination prefetches before its write: the old extension word is used.
        .org    0x000
predec: lea     (predec_ext+2).w, a0
        move.w  #0x2222, d1
        move.w  d1, -(a0)
        move.w  #0x1111, d0
predec_ext = . - 2
        nop

| 0x1040: (An) destination prefetches after its write: the new extension word is used.
        .org    0x040
plain:  lea     (plain_ext).w, a0
        move.w  #0x2222, d1
        move.w  d1, (a0)
        move.w  #0x1111, d0
plain_ext = . - 2
        nop

| 0x1080: memory source to abs.L over its own next opcode: refetched, the new opcode runs.
        .org    0x080
abslmem: lea     (new_op).w, a0
        moveq   #0, d0
        move.w  (a0), (abslmem_next).l
abslmem_next:
        moveq   #1, d0
        nop

| 0x10C0: the same with an immediate source: the old opcode runs.
        .org    0x0C0
ablimm: moveq   #0, d0
        move.w  #0x7005, (ablimm_next).l
ablimm_next:
        moveq   #1, d0
        nop

| 0x1100: memory source to (An) over the next opcode: the old opcode runs.
        .org    0x100
anmem:  lea     (new_op).w, a0
        lea     (anmem_next).w, a1
        moveq   #0, d0
        move.w  (a0), (a1)
anmem_next:
        moveq   #1, d0
        nop

| 0x1140: JSR whose return-address push overwrites the routine's first word: the routine's
| old first instruction runs. A7 sits just above the routine.
        .org    0x140
jsrcase: lea     (routine+4).w, a7
        moveq   #0, d0
        jsr     (routine).w
        .org    0x160
routine: moveq  #7, d0
        nop

        .org    0x180
new_op: moveq   #5, d0
