"completion value of value.js";
