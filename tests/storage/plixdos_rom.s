| A small TOS stand-in for the host-folder drive tests. Its trap handlers live in ROM, so the
| processor records them as TOS's own; each handler does the little a test needs and counts
| what it was asked in RAM:
|   GEMDOS: Fdup/Fclose over a table of handles 6-45, Fgetdta/Fsetdta, Pexec 0 and 3 (file
|   not found: no drive but the host's), 4 and 6 (start a basepage), 5 (a basepage at 0x40000
|   with 128 KB), Pterm0/Pterm back to the parent, Malloc from 0x80010, Mfree, Cconrs
|   waiting for the test; else -32.
|   BIOS: Getbpb and Mediach recorded, Drvmap gives _drvbits; XBIOS Gettime counted.
|   Line-A: the variable block at 0x3000; VDI open workstation: 320 x 200.
| After boot it makes one GEMDOS, BIOS and XBIOS call (as TOS does), then jumps in supervisor
| mode to the program whose address the test stores at 0x700.
        .include "rom_header.inc"
        .globl  start
        harness_rom_header

        .equ    PROGRAM, 0x700
        .equ    DTA, 0x704
        .equ    HEAP, 0x708
        .equ    MALLOC_SIZE, 0x70c
        .equ    GETBPB_DRIVES, 0x710    | bit n: Getbpb was asked for drive n
        .equ    MEDIACH_CALLS, 0x714
        .equ    GO_MODE, 0x718          | mode of the last Pexec 4 or 6
        .equ    MFREE_CALLS, 0x71c
        .equ    PARENT_SSP, 0x720
        .equ    PARENT_USP, 0x724
        .equ    GETTIME_CALLS, 0x728
        .equ    MFREE_ADDRESS, 0x72c
        .equ    CCONRS_WAITING, 0x730   | set while Cconrs waits for CCONRS_RELEASE
        .equ    CCONRS_RELEASE, 0x734
        .equ    HANDLES, 0x740          | 40 bytes: handle 6 + i in use
        .equ    LINEA, 0x3000
        .equ    BASEPAGE, 0x40000
        .equ    TPA_END, 0x60000

start:  lea     0x8000,a7
        lea     gemdos(pc),a0
        move.l  a0,0x84.w
        lea     vdi(pc),a0
        move.l  a0,0x88.w
        lea     bios(pc),a0
        move.l  a0,0xb4.w
        lea     xbios(pc),a0
        move.l  a0,0xb8.w
        lea     linea(pc),a0
        move.l  a0,0x28.w
        move.l  #0x980,DTA.w
        move.l  #0x80010,HEAP.w         | blocks not on a 256-byte boundary
        move.w  #0x30,-(sp)         | Sversion
        trap    #1
        move.w  #10,(sp)            | Drvmap
        trap    #13
        move.w  #17,(sp)            | Random
        trap    #14
        addq.l  #2,sp
wait:   move.l  PROGRAM.w,d0
        beq.s   wait
        move.l  d0,a0
        jmp     (a0)

| The argument block of a trap: past the frame, or on the user stack.
args:   btst    #5,4(sp)
        bne.s   1f
        move.l  usp,a0
        rts
1:      lea     10(sp),a0
        rts

gemdos: bsr.s   args
        move.w  (a0),d0
        cmp.w   #0x45,d0
        beq     fdup
        cmp.w   #0x3e,d0
        beq     fclose
        cmp.w   #0x2f,d0
        beq     fgetdta
        cmp.w   #0x1a,d0
        beq     fsetdta
        cmp.w   #0x4b,d0
        beq     pexec
        cmp.w   #0x48,d0
        beq     malloc
        cmp.w   #0x49,d0
        beq     mfree
        cmp.w   #0x4c,d0
        beq     pterm
        cmp.w   #0x0a,d0
        beq     cconrs
        tst.w   d0
        beq     pterm0
        moveq   #-32,d0
        rte

fdup:   lea     HANDLES.w,a1
        moveq   #0,d1
1:      tst.b   (a1,d1.w)
        beq.s   2f
        addq.w  #1,d1
        cmp.w   #40,d1
        blt.s   1b
        moveq   #-35,d0
        rte
2:      st      (a1,d1.w)
        moveq   #6,d0
        add.w   d1,d0
        rte

fclose: move.w  2(a0),d1
        sub.w   #6,d1
        bmi.s   1f
        cmp.w   #40,d1
        bge.s   1f
        lea     HANDLES.w,a1
        tst.b   (a1,d1.w)
        beq.s   1f
        clr.b   (a1,d1.w)
        moveq   #0,d0
        rte
1:      moveq   #-37,d0
        rte

fgetdta:
        move.l  DTA.w,d0
        rte
fsetdta:
        move.l  2(a0),DTA.w
        rte

malloc: move.l  2(a0),d1
        cmp.l   #-1,d1
        bne.s   1f
        move.l  #0x80000,d0
        rte
1:      move.l  d1,MALLOC_SIZE.w
        move.l  HEAP.w,d0
        add.l   d0,d1
        cmp.l   #0x100000,d1
        bhi.s   2f
        move.l  d1,HEAP.w
        rte
2:      moveq   #0,d0
        rte

mfree:  addq.l  #1,MFREE_CALLS.w
        move.l  2(a0),MFREE_ADDRESS.w
        moveq   #0,d0
        rte

pexec:  move.w  2(a0),d1
        cmp.w   #5,d1
        beq.s   basepage
        cmp.w   #4,d1
        beq.s   go
        cmp.w   #6,d1
        beq.s   go
        moveq   #-33,d0
        rte
basepage:
        lea     BASEPAGE,a1
        move.l  a1,(a1)
        move.l  #TPA_END,4(a1)
        move.l  a1,d0
        rte
| The child runs in user mode on a stack at the top of its memory, its basepage at 4(sp);
| the parent's frame stays on the supervisor stack for Pterm.
go:     ext.l   d1
        move.l  d1,GO_MODE.w
        move.l  8(a0),a1
        move.l  sp,PARENT_SSP.w
        move.l  usp,a2
        move.l  a2,PARENT_USP.w
        move.l  4(a1),a2
        subq.l  #8,a2
        move.l  a1,4(a2)
        move.l  a2,usp
        move.l  8(a1),-(sp)
        move.w  #0x0700,-(sp)
        rte
| Cconrs: a line that the test ends by a write to RAM (the user typing).
cconrs: move.l  #1,CCONRS_WAITING.w
1:      tst.l   CCONRS_RELEASE.w
        beq.s   1b
        clr.l   CCONRS_WAITING.w
        moveq   #0,d0
        rte

pterm0: moveq   #0,d0
        bra.s   1f
pterm:  move.w  2(a0),d0
        ext.l   d0
1:      move.l  PARENT_SSP.w,sp
        move.l  PARENT_USP.w,a1
        move.l  a1,usp
        rte

bios:   bsr     args
        move.w  (a0),d0
        cmp.w   #7,d0
        beq.s   getbpb
        cmp.w   #9,d0
        beq.s   mediach
        cmp.w   #10,d0
        beq.s   drvmap
        moveq   #0,d0
        rte
getbpb: move.w  2(a0),d1
        move.l  GETBPB_DRIVES.w,d0
        bset    d1,d0
        move.l  d0,GETBPB_DRIVES.w
        moveq   #0,d0
        rte
mediach:
        addq.l  #1,MEDIACH_CALLS.w
        moveq   #0,d0
        rte
drvmap: move.l  0x4c2.w,d0
        rte

xbios:  bsr     args
        cmp.w   #23,(a0)
        bne.s   1f
        addq.l  #1,GETTIME_CALLS.w
1:      moveq   #0,d0
        rte

vdi:    cmp.w   #115,d0
        bne.s   1f
        move.l  d1,a0
        move.l  12(a0),a1
        move.w  #319,(a1)
        move.w  #199,2(a1)
1:      rte

linea:  addq.l  #2,2(sp)
        lea     LINEA.w,a0
        move.l  a0,d0
        rte
