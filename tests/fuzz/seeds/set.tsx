<?xml version="1.0" encoding="UTF-8"?>
<tileset name="set" tilewidth="16" tileheight="16" spacing="0" margin="0" tilecount="4" columns="2">
 <image source="tex.png" width="32" height="32"/>
 <tile id="1"><properties><property name="solid" value="true"/></properties></tile>
</tileset>
