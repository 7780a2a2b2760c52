Hello @FN@,

On @DR@@@@@@@@@@@@@ at @TR@@, @WN@ wrote:

 > Does anybody still read taglines?

Every day, and Velmo picks a fresh one for each reply.
Here it is, written @DC                at @TC  .

Greetings,
  a Velmo user

+--[ a tagline from tags.txt ]-------------+
| @RW40tags.txt@ |
| @RR40@ |
| @RR40@ |
+------------------------------------------+

... and one from the record file wisdom.VQ_, 30 columns wide:
  @RW30wisdom.VQ_@
  @RR30@
  @RR30@
  @RR30@
  @RR30@

Mail @@ velmo.example answers questions about these macros.
