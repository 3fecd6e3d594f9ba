// Drawing callbacks of the re-entrancy fuzz game (required by main.js).
