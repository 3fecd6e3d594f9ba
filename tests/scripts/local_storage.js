// sys.localStorage: records round-trip literally (keys and values are data,
// never SQL), absent keys give null, and every misuse gives its message.

var store = sys.localStorage;

var cases = {
    "records round-trip literally": function () {
        store.clear();
        // [key, value as given, value read back]
        [["n", 5, "5"],
         ["t", true, "true"],
         ["k", null, ""],
         ["u", undefined, ""],
         ["", "the empty key", "the empty key"],
         ["a\u0000b", "x\u0000y", "x\u0000y"],
         ["'); DROP TABLE data;--", "kept", "kept"],
         ["q", "x'); DELETE FROM data; --", "x'); DELETE FROM data; --"],
         ["clé ✓", "värde 🎵", "värde 🎵"]].forEach(function (r) {
            store.setItem(r[0], r[1]);
            assertEq(store.getItem(r[0]), r[2], JSON.stringify(r[0]));
        });
        // Every record is still there: none of the keys above became SQL.
        assertEq(store.getItem("n"), "5", "after the injection attempts");
        assertEq(store.getItem(null), "the empty key", "null reads the empty key");
        assertEq(store.getItem("a"), null, "a key is all of its characters");
        assertEq(store.getItem("a\u0000"), null, "a key is all of its characters");
    },
    "absent keys give null": function () {
        assertEq(store.getItem("missing"), null);
        store.setItem("gone", "x");
        store.removeItem("gone");
        assertEq(store.getItem("gone"), null);
        store.setItem("a", "1");
        store.clear();
        assertEq(store.getItem("a"), null);
    },
    "setItem replaces": function () {
        store.setItem("r", "one");
        store.setItem("r", "two");
        assertEq(store.getItem("r"), "two");
    },
    "setItem with a value that does not convert keeps nothing and does not throw": function () {
        store.setItem("obj", "before");
        assertEq(store.setItem("obj", {}), undefined);
        assertEq(store.setItem({}, "v"), undefined);
        assertEq(store.getItem("obj"), "before");
    },
    "messages": function () {
        [["getItem()", function () { store.getItem(); }, "Invalid number of arguments"],
         ["getItem(a, b)", function () { store.getItem("a", "b"); }, "Invalid number of arguments"],
         ["removeItem()", function () { store.removeItem(); }, "Invalid number of arguments"],
         ["setItem(k)", function () { store.setItem("k"); }, "Invalid number of arguments"],
         ["setItem(k, v, x)", function () { store.setItem("k", "v", "x"); }, "Invalid number of arguments"],
         ["clear(1)", function () { store.clear(1); }, "Invalid number of arguments"],
         ["getItem({})", function () { store.getItem({}); }, "Error processing arguments"],
         ["removeItem([])", function () { store.removeItem([]); }, "Error processing arguments"]
        ].forEach(function (r) { assertThrows(r[1], r[2], r[0]); });
    },
    "the functions are read-only and permanent": function () {
        var getItem = store.getItem;
        store.getItem = function () { return "replaced"; };
        delete store.getItem;
        assertEq(store.getItem, getItem);
        ["getItem", "removeItem", "setItem", "clear"].forEach(function (name) {
            var d = Object.getOwnPropertyDescriptor(store, name);
            assert(d.enumerable && !d.writable && !d.configurable, name);
        });
        assertEq(store.getItem.length, 1);
        assertEq(store.setItem.length, 2);
        assertEq(store.clear.length, 0);
    }
};
