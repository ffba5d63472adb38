| A ROM for the patch tests: it copies a marker and a colour word into RAM, draws a box in
| palette colour 1 and keeps copying that RAM word into colour 1, so a patch that finds the
| marker and writes another colour after it changes the box.
| link: 0xFC0000
        .equ    MARK,   0x800           | "PLXMARK!" then the colour word
        .equ    SCREEN, 0x10000

        .include "rom_header.inc"
        linked_rom_header

start:  move.w  #0x2700,sr
        reset
        lea     0x1000.w,sp
        lea     marker(pc),a0
        lea     MARK.w,a1
        moveq   #4,d0
1:      move.w  (a0)+,(a1)+
        dbra    d0,1b

| Low resolution at 50 Hz, the screen at SCREEN cleared, the background black.
        move.b  #SCREEN>>16,0xffff8201.w
        move.b  #(SCREEN>>8)&0xff,0xffff8203.w
        movea.l #SCREEN,a0
        move.w  #8000-1,d0
1:      clr.l   (a0)+
        dbra    d0,1b
        clr.w   0xffff8240.w
        move.b  #0x02,0xffff820a.w
        clr.b   0xffff8260.w

| The box: 32 x 32 pixels from pixel 16 on line 84, plane 0 only (colour 1).
        movea.l #SCREEN+84*160+8,a0
        moveq   #31,d1
1:      move.l  #0xffff0000,(a0)
        clr.l   4(a0)
        move.l  #0xffff0000,8(a0)
        clr.l   12(a0)
        lea     160(a0),a0
        dbra    d1,1b

loop:   move.w  MARK+8.w,0xffff8242.w
        bra.s   loop

marker: .ascii  "PLXMARK!"
        .word   0x0700                  | red
