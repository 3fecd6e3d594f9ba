// Letters taken out of a label as sprites from script: they follow their
// letters through changes of text and alignment, and taking them away runs
// their exit handlers, which may change the label, ask for letters again,
// take the label's children away themselves or collect garbage (the
// AddressSanitizer build catches a freed letter).

var FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
var root = new mx.Node();
root.onEnter();

function labelOf(text) {
    var label = mx.Label.createWithTTF({fontFilePath: FONT, fontSize: 20}, text);
    label.setDimensions(300, 60);
    root.addChild(label);
    return label;
}

function near(a, b) { return Math.abs(a - b) < 0.01; }

var cases = {
    "a letter follows its letter after the text and the alignment change": function () {
        var label = labelOf("Hello World");
        var letter = label.getLetter(4);  // the "o"
        var x = letter.getPositionX();
        label.setHorizontalAlignment(2);
        assert(letter.getPositionX() > x + 100, "moved right with its line: " + x + " to " + letter.getPositionX());
        var right = letter.getPositionX();
        label.setString("Hello Worlds");
        assert(letter.getPositionX() < right, "the longer line starts further left");
        label.setString("Hi");
        assertEq(letter.isVisible(), false, "no letter at its index");
        label.setString("Hello World");
        assertEq(letter.isVisible(), true, "its letter is back");
        assert(near(letter.getPositionX(), right), "where that letter is drawn");
        assertEq(label.getLetter(4), letter, "the same sprite");
        root.removeAllChildren();
    },

    "exit handlers of letters may change the label while its children are taken away": function () {
        var rows = [
            ["set the text", function (label) { label.setString("Changed text"); }],
            ["take the label's children away", function (label) { label.removeAllChildren(); }],
            ["ask for letters", function (label) { label.getLetter(0); label.getLetter(7); }],
            ["set the text and collect", function (label) { label.setString("x" + Math.random()); forceGC(); }],
            ["take the label out", function (label) { label.removeFromParent(); }],
        ];
        rows.forEach(function (row) {
            var label = labelOf("Hello World again");
            var exits = 0;
            for (var i = 0; i < 17; i++) {
                var letter = label.getLetter(i);
                if (!letter) continue;
                letter.onExit = function () {
                    exits++;
                    row[1](label);
                };
            }
            forceGC();
            label.removeAllChildren();
            assert(exits > 0, row[0] + ": the handlers ran");
            assertEq(label.getChildrenCount(), 0, row[0] + ": no child left");
            // The label still lays out and gives letters.
            label.setString("After");
            var again = label.getLetter(0);
            assert(again instanceof mx.Sprite, row[0] + ": a letter again");
            assertEq(again.getParent(), label, row[0]);
            root.removeAllChildren();
            forceGC();
        });
    },
};
