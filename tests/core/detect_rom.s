| A test ROM for the power-on harness that asks for the emulator the way a program would:
| XBIOS 37 with "Emu?" in D6 and D7, through a TRAP #14 handler of its own that counts the
| calls TOS would have answered. Before and after the call it reads 0xFFC100, a bus error
| (counted) while the emulator has not answered. Then it reads and writes the registers and
| the Falcon palette.
|
| It waits with 1 at 0x7FC until the harness puts a nonzero long at 0x7F8 (the harness makes
| the handler TOS's XBIOS). Results: 0x700 handler calls, 0x704 D6, 0x708 D7, 0x70C A0, 0x710
| bus errors, 0x714 word at 0xFFC100, 0x718 long at 0xFFC10C, 0x71C palette byte read back,
| 0x71D register 0xFFC105 after writing 200, 0x71E 0xFFC120, 0x71F 0xFFC11E, 0x720 done.
        .include "rom_header.inc"
        .globl  start
        harness_rom_header

start:  lea     0x800.w,a7
        lea     xbios(pc),a0
        move.l  a0,0xb8.w
        lea     buserr(pc),a0
        move.l  a0,0x08.w
        move.l  #1,0x7fc.w
1:      tst.l   0x7f8.w
        beq.s   1b

        lea     2f(pc),a6
        move.b  0xffc100,d0         | a bus error before the handshake
2:      move.l  #0x456d753f,d6
        move.l  d6,d7
        suba.l  a0,a0
        move.w  #37,-(a7)
        trap    #14
        addq.l  #2,a7
        move.l  d6,0x704.w
        move.l  d7,0x708.w
        move.l  a0,0x70c.w
        cmpa.l  #0xffc100,a0
        bne.s   done

        move.w  0xffc100,0x714.w
        move.l  0xffc10c,0x718.w
        move.b  #0xff,0xff9805      | entry 1, green
        move.b  0xff9805,0x71c.w
        move.b  #200,0xffc105
        move.b  0xffc105,0x71d.w
        move.b  0xffc120,0x71e.w
        move.b  0xffc11e,0x71f.w
        lea     done(pc),a6
        move.b  #1,0xffc120         | a write bus error
done:   move.l  #1,0x720.w
idle:   bra.s   idle

xbios:  addq.l  #1,0x700.w
        rte

| A bus error goes on at a6: the 68000's group-0 frame has 8 bytes before SR and PC.
buserr: addq.l  #1,0x710.w
        addq.l  #8,a7
        move.l  a6,2(a7)
        rte
