| link: 0x10000
| A program on the TOS stand-in that chains its own TRAP #1 handler in front of TOS's (it
| counts at 0x24100 and JMPs on), sets the resolution byte the test left at 0x24200, calls
| Dgetdrv from supervisor mode, then from user mode: Dgetdrv; Dgetdrv with its arguments at the very top of RAM; Getbpb for B
| and C; Mediach for C and A; Drvmap; Gettime; Fsfirst("\AUTO\*.PRG") as TOS does at boot;
| the VDI's open workstation (its integer output at 0x24300); Tgetdate, Tgettime, Tsetdate
| and Gettime again. D0s go in order to 0x20000.
        .equ    RESULTS, 0x20000
        .equ    DONE, 0x1fffc
        .equ    CHAIN_COUNT, 0x24100
        .equ    RESOLUTION, 0x24200
        .equ    INTOUT, 0x24300
        .equ    RAM_TOP, 0x100000

        .macro  keep
        move.l  d0,(a5)+
        .endm
        .macro  bios fn, w
        move.w  #\w,-(sp)
        move.w  #\fn,-(sp)
        trap    #13
        addq.l  #4,sp
        keep
        .endm

start:  move.l  0x84.w,chain+2
        move.l  #own_gemdos,0x84.w
        move.b  RESOLUTION,0xffff8260.w
        lea     RESULTS,a5
        move.w  #0x19,-(sp)             | Dgetdrv from supervisor mode
        trap    #1
        addq.l  #2,sp
        keep
        move.l  #0x30000,a0
        move.l  a0,usp
        andi.w  #0xdfff,sr

        move.w  #0x19,-(sp)             | Dgetdrv
        trap    #1
        addq.l  #2,sp
        keep
        move.l  sp,d5
        move.l  #RAM_TOP-4,sp
        move.w  #0x19,-(sp)
        trap    #1
        move.l  d5,sp
        keep
        bios    7, 1                    | Getbpb(B)
        bios    7, 2                    | Getbpb(C)
        bios    9, 2                    | Mediach(C)
        bios    9, 0                    | Mediach(A)
        move.w  #10,-(sp)               | Drvmap
        trap    #13
        addq.l  #2,sp
        keep
        move.w  #23,-(sp)               | Gettime
        trap    #14
        addq.l  #2,sp
        keep
        clr.w   -(sp)                   | Fsfirst("\AUTO\*.PRG", 0)
        pea     auto
        move.w  #0x4e,-(sp)
        trap    #1
        addq.l  #8,sp
        keep
        move.l  #pblock,d1              | v_opnwk
        moveq   #115,d0
        trap    #2
        keep
        move.w  #0x2a,-(sp)             | Tgetdate
        trap    #1
        keep
        move.w  #0x2c,(sp)              | Tgettime
        trap    #1
        keep
        clr.w   -(sp)                   | Tsetdate(0): the host clock is no longer used
        move.w  #0x2b,-(sp)
        trap    #1
        addq.l  #4,sp
        keep
        move.w  #23,(sp)                | Gettime, now TOS's
        trap    #14
        addq.l  #2,sp
        keep
        move.l  #0xd0e0d0e0,DONE
idle:   bra.s   idle

own_gemdos:
        addq.l  #1,CHAIN_COUNT
chain:  jmp     0xfc0000                | TOS's handler, patched in at the start

auto:   .asciz  "\\AUTO\\*.PRG"
        .even
vdi_control:
        .word   1, 0, 6, 11, 45, 0, 0, 0, 0, 0, 0, 0
intin:  .word   1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2
ptsin:  .space  16
ptsout: .space  16
pblock: .long   vdi_control, intin, ptsin, INTOUT, ptsout
