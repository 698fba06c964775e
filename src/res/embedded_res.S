/* Orvik's compiled resources (orvik.res) in a section of their own, so that
   the Linux program carries the same templates and version block as
   orvik.exe and a reader of the file on disk finds them by section name. */
    .section .orvik_res,"a"
    .balign 4
    .global orvik_res_begin
orvik_res_begin:
    .incbin "orvik.res"
    .global orvik_res_end
orvik_res_end:
    .section .note.GNU-stack,"",@progbits
