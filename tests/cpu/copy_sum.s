| Copies a table of longs with MOVE.L (A0)+,(A1)+ in a counted loop, then sums the copy in
| a subroutine reached by BSR, and ends in an endless BRA. The test checks the copy, the
| sum in D0, the emptied counter and the restored stack.
| link: 0x1000
        .text
start:  lea     (table).w, a0
        lea     (copy).w, a1
        moveq   #7, d1              | eight longs
copy_loop:
        move.l  (a0)+, (a1)+
        subq.w  #1, d1
        bpl.s   copy_loop
        lea     (copy).w, a2
        bsr.s   sum
        move.l  d0, (result).w
done:   bra.s   done

| D0 = sum of the eight longs at A2; D2 used as the counter.
sum:    moveq   #0, d0
        moveq   #7, d2
sum_loop:
        add.l   (a2)+, d0
        dbf     d2, sum_loop
        rts

        .org    0x100
table:  .long   1, 2, 3, 4, 0x10000000, 0x20000000, -1, 0x7FFFFFFF
        .org    0x200
copy:   .long   0, 0, 0, 0, 0, 0, 0, 0
result: .long   0
