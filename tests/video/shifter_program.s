| Programs the Shifter through the CPU as TOS and ST programs do: the screen base by MOVEP,
| byte and word palette writes, the shift and sync modes, then reads the video counter above
| the picture and once it starts moving on the first picture line. Results go to 0x300-0x30F.
| link: 0x1000
        .include "handlers.inc"
        .include "shifter.inc"
        .globl  start
start:
        screen_base 0x78000             | 0xFF8201 = 0x07, 0xFF8203 = 0x80
        move.w  #0x0777,0xffff8240.w
        move.b  #0x12,0xffff8242.w      | one byte reaches both halves of the register
        move.w  0xffff8242.w,0x300.w
        move.b  #1,0xffff8260.w
        move.b  0xffff8260.w,0x302.w
        move.b  #0,0xffff8260.w
        move.b  #2,0xffff820a.w         | 50 Hz from the next frame on
        move.b  0xffff820a.w,0x303.w
        movep.w 0(a0),d1
        move.w  d1,0x304.w

        move.l  0x200.w,d2              | two VBLs on (the first may be pending from the start):
        addq.l  #2,d2                   | the frame start has reloaded the counter
wait_vbl:
        cmp.l   0x200.w,d2
        bne.s   wait_vbl
        move.b  0xffff8205.w,0x306.w
        move.b  0xffff8207.w,0x307.w
        move.b  0xffff8209.w,0x308.w

        move.b  0xffff8209.w,d3         | the first picture line starts fetching
wait_fetch:
        cmp.b   0xffff8209.w,d3
        beq.s   wait_fetch
        move.b  0xffff8205.w,0x30a.w
        move.b  0xffff8207.w,0x30b.w
        move.b  0xffff8209.w,0x30c.w
        move.l  #0x12345678,0x310.w     | done
idle:   bra.s   idle

        vbl_hbl_counters
